@echo off
cls
echo.
echo   ============================================
echo     TILE FORGE - INTRO.BAT
echo   ============================================
echo.
echo   The animated intro.
echo.
echo   This is a demo: the real game would start here.
pause
