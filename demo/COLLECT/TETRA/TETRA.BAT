@echo off
cls
echo.
echo   ============================================
echo     TETRA DROP
echo   ============================================
echo.
echo   Level 1.
echo.
echo   This is a demo: the real game would start here.
pause
