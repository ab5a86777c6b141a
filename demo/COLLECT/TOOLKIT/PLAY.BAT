@echo off
cls
echo.
echo   ============================================
echo     CASTLE BUILDER KIT
echo   ============================================
echo.
echo   Lay the first stone.
echo.
echo   This is a demo: the real game would start here.
pause
