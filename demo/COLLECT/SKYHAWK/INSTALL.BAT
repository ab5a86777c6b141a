@echo off
cls
echo.
echo   ============================================
echo     SKY HAWK 2000 - INSTALL
echo   ============================================
echo.
echo   Installing quietly.
echo   Started with: %1
echo.
echo   This is a demo: the real game would start here.
pause
