@echo off
cls
echo.
echo   ============================================
echo     COMMANDER KIWI - EPISODE TWO
echo   ============================================
echo.
echo   You are in the folder "Commander Kiwi 2".
echo.
echo   This is a demo: the real game would start here.
pause
