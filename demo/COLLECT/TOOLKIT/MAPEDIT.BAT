@echo off
cls
echo.
echo   ============================================
echo     CASTLE BUILDER KIT - MAP EDITOR
echo   ============================================
echo.
echo   Draw your own land.
echo.
echo   This is a demo: the real game would start here.
pause
