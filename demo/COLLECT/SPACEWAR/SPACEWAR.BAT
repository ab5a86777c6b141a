@echo off
cls
echo.
echo   ============================================
echo     SPACEWAR DELUXE
echo   ============================================
echo.
echo   Mind the gravity well.
echo   Started with: %1
echo.
echo   This is a demo: the real game would start here.
pause
