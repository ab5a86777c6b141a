/*
 * Checks how a typed games root and the program's own path become stored folders, and how those
 * are joined with names into full DOS paths. Each test sets the folders first and then reads the
 * fields or calls the path builders, which depend on them. The joined paths go into a caller's
 * buffer of fixed size and are cut to fit it.
 */
#include "launcher/catalogue/LauncherPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SetGamesRoot, NormalisesTheRootText) {
    struct Case {
        std::string text;
        const char* root;
        char drive;
        const char* without_drive;
    } cases[] = {
        {"C:\\GAMES\\", "C:\\GAMES", 'C', "\\GAMES"},
        {"GAMES", "\\GAMES", 'Z', "\\GAMES"},
        {"D:GAMES", "D:\\GAMES", 'D', "\\GAMES"},
        {"C:\\", "C:", 'C', ""},
        {"\\", "", 'Z', ""},
        {"\\\\\\", "", 'Z', ""},
        {"d:\\old\\games\\", "D:\\OLD\\GAMES", 'D', "\\OLD\\GAMES"},
        {std::string(70, 'a'), nullptr, 'Z', nullptr},
    };
    for (const Case& c : cases) {
        LauncherPaths paths;
        // Preset to a letter that no case names, so the cases without a drive show that
        // set_games_root leaves the old one alone.
        paths.games_drive = 'Z';
        paths.set_games_root(c.text.c_str());
        // A null root marks the overlong case: 70 letters are stored as a backslash and the first
        // 60 in upper case. Having no drive, that root is also what root_without_drive returns.
        std::string expected = c.root != nullptr ? c.root : "\\" + std::string(60, 'A');
        EXPECT_EQ(paths.games_root, expected) << c.text;
        EXPECT_EQ(paths.games_drive, c.drive) << c.text;
        EXPECT_EQ(paths.root_without_drive(),
                  c.without_drive != nullptr ? std::string(c.without_drive) : expected)
            << c.text;
    }
}

TEST(SetHomeFolder, TakesTheProgramsFolderOrFallsBack) {
    struct Case {
        std::string program;
        std::string home;
    } cases[] = {
        {"C:\\MENU\\ZALTO.EXE", "C:\\MENU\\"},
        {"ZALTO.EXE", "\\ZALTO\\"},
        {"C:\\" + std::string(62, 'D') + "\\Z.EXE", "C:\\" + std::string(62, 'D') + "\\"},
        {"C:\\" + std::string(63, 'D') + "\\Z.EXE", "\\ZALTO\\"},
    };
    for (const Case& c : cases) {
        LauncherPaths paths;
        paths.set_home_folder(c.program.c_str());
        EXPECT_EQ(paths.home_folder, c.home) << c.program;
    }
}

TEST(LauncherPaths, BuildsDataAndGameFilePaths) {
    LauncherPaths paths;
    paths.set_home_folder("C:\\MENU\\ZALTO.EXE");
    paths.set_games_root("d:\\old\\games\\");
    char out[LauncherPaths::PATH_SIZE];
    paths.data_file_path("ZALTO.IDX", out);
    EXPECT_STREQ(out, "C:\\MENU\\ZALTO.IDX");
    paths.game_file_path("ROCKET2", "\\METADATA.INI", out);
    EXPECT_STREQ(out, "D:\\OLD\\GAMES\\ROCKET2\\METADATA.INI");
    // The root is stored as "C:" without its backslash. The join adds one before the folder, so
    // the result has a single backslash, as it does for a longer root.
    paths.set_games_root("C:\\");
    paths.game_file_path("ROCKET2", "\\*.*", out);
    EXPECT_STREQ(out, "C:\\ROCKET2\\*.*");
    paths.game_file_path("ROCKET2", "", out);
    EXPECT_STREQ(out, "C:\\ROCKET2");
}

TEST(LauncherPaths, PathsAreCutToTheBuffer) {
    LauncherPaths paths;
    paths.set_games_root(std::string(60, 'R').c_str());
    // Eight spare bytes filled with 0x7F follow the buffer, so a write past PATH_SIZE would show.
    // The whole path would need 61 + 1 + 40 + 13 = 115 characters.
    char out[LauncherPaths::PATH_SIZE + 8];
    std::memset(out, 0x7F, sizeof out);
    paths.game_file_path(std::string(40, 'F').c_str(), "\\METADATA.INI", out);
    EXPECT_EQ(std::strlen(out), static_cast<size_t>(LauncherPaths::PATH_SIZE - 1));
    EXPECT_EQ(out[LauncherPaths::PATH_SIZE], 0x7F);
}

}  // namespace
