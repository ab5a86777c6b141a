@echo off
cls
echo.
echo   ============================================
echo     PADDLE WARS
echo   ============================================
echo.
echo   First to eleven wins.
echo.
echo   This is a demo: the real game would start here.
pause
