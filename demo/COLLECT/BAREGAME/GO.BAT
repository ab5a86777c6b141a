@echo off
cls
echo.
echo   ============================================
echo     BAREGAME
echo   ============================================
echo.
echo   No METADATA.INI, no NAME.TXT: the menu shows the folder name.
echo.
echo   This is a demo: the real game would start here.
pause
