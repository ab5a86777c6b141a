@echo off
cls
echo.
echo   ============================================
echo     CAFE TYCOON
echo   ============================================
echo.
echo   The first customer walks in.
echo.
echo   This is a demo: the real game would start here.
pause
