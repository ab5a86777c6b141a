@echo off
cls
echo.
echo   ============================================
echo     UBER RACER TURBO
echo   ============================================
echo.
echo   Gentlemen, start your engines.
echo.
echo   This is a demo: the real game would start here.
pause
