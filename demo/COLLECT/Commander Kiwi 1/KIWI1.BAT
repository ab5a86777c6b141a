@echo off
cls
echo.
echo   ============================================
echo     COMMANDER KIWI - EPISODE ONE
echo   ============================================
echo.
echo   You are in the folder "Commander Kiwi 1".
echo.
echo   This is a demo: the real game would start here.
pause
