@echo off
cls
echo.
echo   ============================================
echo     MAZE RUNNER 3D
echo   ============================================
echo.
echo   Left, right, left ...
echo.
echo   This is a demo: the real game would start here.
pause
