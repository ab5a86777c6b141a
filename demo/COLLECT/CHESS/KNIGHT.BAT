@echo off
cls
echo.
echo   ============================================
echo     KNIGHT MOVES
echo   ============================================
echo.
echo   White to move.
echo.
echo   This is a demo: the real game would start here.
pause
