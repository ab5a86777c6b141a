@echo off
cls
echo.
echo   ============================================
echo     TILE FORGE - EDITOR.BAT
echo   ============================================
echo.
echo   The level editor.
echo.
echo   This is a demo: the real game would start here.
pause
