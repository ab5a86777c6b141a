@echo off
cls
echo.
echo   ============================================
echo     TILE FORGE - TILES.BAT
echo   ============================================
echo.
echo   The game itself.
echo.
echo   This is a demo: the real game would start here.
pause
