@echo off
cls
echo.
echo   ============================================
echo     PIRATE COVES
echo   ============================================
echo.
echo   Hoist the colours!
echo.
echo   This is a demo: the real game would start here.
pause
