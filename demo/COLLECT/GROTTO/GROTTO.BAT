@echo off
cls
echo.
echo   ============================================
echo     GROTTO OF GLASS
echo   ============================================
echo.
echo   This game has only a NAME.TXT: no METADATA.INI.
echo.
echo   This is a demo: the real game would start here.
pause
