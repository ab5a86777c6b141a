#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/wrapper/TempFolder.h"
#include "wrapper/DosDrives.h"

namespace {

TEST(DosDrivesTest, FoldersAreKeptAbsoluteWithoutLinks) {
    TempFolder dir;
    dir.make_folder("games");
    ASSERT_EQ(symlink(dir.at("games").c_str(), dir.at("link").c_str()), 0);
    DosDrives drives;
    std::string error;
    ASSERT_TRUE(drives.set('c', dir.at("link/"), error)) << error;
    EXPECT_EQ(drives.folder('C'), dir.at("games"));
    EXPECT_TRUE(drives.has('c'));
    EXPECT_EQ(drives.folder('D'), "");
}

TEST(DosDrivesTest, TheSpareLetterIsTheHighestFreeOne) {
    TempFolder dir;
    DosDrives drives;
    std::string error;
    EXPECT_EQ(drives.free_letter(), 'Y');
    ASSERT_TRUE(drives.set('Y', dir.path(), error));
    ASSERT_TRUE(drives.set('X', dir.path(), error));
    EXPECT_EQ(drives.free_letter(), 'W');
    for (char letter = 'C'; letter <= 'Y'; ++letter) drives.set(letter, dir.path(), error);
    EXPECT_EQ(drives.free_letter(), 0);
}

TEST(DosDrivesTest, ExportSetsTheTableAndClearsOtherDriveVariables) {
    TempFolder dir;
    dir.make_folder("c");
    dir.make_folder("d");
    setenv("ZALTO_DRIVE_E", "/somewhere/else", 1);
    DosDrives drives;
    std::string error;
    drives.set('C', dir.at("c"), error);
    drives.set('D', dir.at("d"), error);
    drives.export_to_environment();
    EXPECT_EQ(std::string(getenv("ZALTO_DRIVE_C")), dir.at("c"));
    EXPECT_EQ(std::string(getenv("ZALTO_DRIVE_D")), dir.at("d"));
    EXPECT_EQ(getenv("ZALTO_DRIVE_E"), nullptr);
    unsetenv("ZALTO_DRIVE_C");
    unsetenv("ZALTO_DRIVE_D");
}

TEST(DosDrivesTest, DriveOfFindsTheInnermostDriveHoldingAPath) {
    TempFolder dir;
    dir.make_folder("c/games");
    dir.make_folder("cd");
    DosDrives drives;
    std::string error;
    drives.set('C', dir.at("c"), error);
    drives.set('D', dir.at("c/games"), error);
    struct Case {
        std::string path;
        char drive;
    };
    const Case cases[] = {
        {dir.at("c"), 'C'},          {dir.at("c/menu"), 'C'},   {dir.at("c/games"), 'D'},
        {dir.at("c/games/x"), 'D'},  {dir.at("cd"), 0},         {dir.at("c/gamesx"), 'C'},
        {dir.path(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(drives.drive_of(c.path), c.drive) << c.path;
}

}  // namespace
