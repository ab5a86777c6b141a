// Drive C: laid out as the launcher finds it when started from C:\MENU as
// C:\ZALTO\ZALTO.EXE with the games below C:\COLLECT: the home folder ZALTO and the games
// root COLLECT are there (and empty), and paths says so. Only for test programs that
// link the catalogue.
#pragma once
#include <cstring>
#include <filesystem>
#include <string>

#include "launcher/catalogue/LauncherPaths.h"
#include "tests/support/HostDrive.h"

class LauncherDrive : public HostDrive {
public:
    explicit LauncherDrive(const std::string& prefix = "zalto-launcher") : HostDrive(prefix) {
        lay_out();
        paths.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
        paths.set_games_root("C:\\COLLECT");
        paths.start_drive = 'C';
        std::strcpy(paths.start_folder, "MENU");
    }

    // Removes everything on the drive and makes the empty home folder and games root again.
    void clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root(), ignored))
            remove(entry.path().filename().string());
        lay_out();
    }

    LauncherPaths paths;

private:
    void lay_out() const {
        make_folder("ZALTO");
        make_folder("COLLECT");
    }
};
