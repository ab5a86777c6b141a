@echo off
cls
echo.
echo   ============================================
echo     CAFE TYCOON - SETUP
echo   ============================================
echo.
echo   Sound card: Sound Blaster 16, port 220, IRQ 5
echo   Settings saved.
echo.
echo   This is a demo: the real game would start here.
pause
