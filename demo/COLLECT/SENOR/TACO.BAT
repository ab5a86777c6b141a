@echo off
cls
echo.
echo   ============================================
echo     SENOR TACO'S FIESTA
echo   ============================================
echo.
echo   Ole!
echo.
echo   This is a demo: the real game would start here.
pause
