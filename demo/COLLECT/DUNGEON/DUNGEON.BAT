@echo off
cls
echo.
echo   ============================================
echo     DEEP DUNGEON
echo   ============================================
echo.
echo   Roll for initiative.
echo.
echo   This is a demo: the real game would start here.
pause
