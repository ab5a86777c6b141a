@echo off
cls
echo.
echo   ============================================
echo     SKY HAWK 2000
echo   ============================================
echo.
echo   Cleared for take-off.
echo.
echo   This is a demo: the real game would start here.
pause
