@echo off
cls
echo.
echo   ============================================
echo     CASTLE BUILDER KIT - CONFIGURATION
echo   ============================================
echo.
echo   Keyboard: QWERTY
echo.
echo   This is a demo: the real game would start here.
pause
