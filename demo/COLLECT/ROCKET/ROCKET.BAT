@echo off
cls
echo.
echo   ============================================
echo     ROCKET RANGER ZERO
echo   ============================================
echo.
echo   Three, two, one ... lift-off!
echo   Started with the arguments: %1 %2
echo.
echo   This is a demo: the real game would start here.
pause
