@echo off
cls
echo.
echo   ============================================
echo     CHATEAU NOIR
echo   ============================================
echo.
echo   The great door creaks open.
echo.
echo   This is a demo: the real game would start here.
pause
