@echo off
cls
echo.
echo   ============================================
echo     ANGSTROM OLYMPICS
echo   ============================================
echo.
echo   On your marks.
echo.
echo   This is a demo: the real game would start here.
pause
