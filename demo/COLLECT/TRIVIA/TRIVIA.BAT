@echo off
cls
echo.
echo   ============================================
echo     TRIVIA NIGHT
echo   ============================================
echo.
echo   Question one.
echo.
echo   This is a demo: the real game would start here.
pause
