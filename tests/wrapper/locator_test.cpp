#include <gtest/gtest.h>

#include "tests/wrapper/TempFolder.h"
#include "wrapper/ProgramLocator.h"

namespace {

TEST(LocatorTest, CompanionsAreFoundBesideZaltoThenInLibexec) {
    TempFolder prefix;
    prefix.make_folder("bin");
    prefix.make_folder("libexec/zalto");
    write_script(prefix.at("libexec/zalto/zalto-menu"), "exit 0\n");
    EXPECT_EQ(locate_companion(prefix.at("bin"), "zalto-menu"),
              prefix.at("bin/../libexec/zalto/zalto-menu"));
    write_script(prefix.at("libexec/zalto-menu"), "exit 0\n");
    EXPECT_EQ(locate_companion(prefix.at("bin"), "zalto-menu"),
              prefix.at("bin/../libexec/zalto-menu"));
    write_script(prefix.at("bin/zalto-menu"), "exit 0\n");
    EXPECT_EQ(locate_companion(prefix.at("bin"), "zalto-menu"), prefix.at("bin/zalto-menu"));
}

TEST(LocatorTest, FilesThatCannotRunAreNotCompanions) {
    TempFolder prefix;
    prefix.make_folder("bin/korvex");
    prefix.write("libexec/korvex", "not executable");
    EXPECT_EQ(locate_companion(prefix.at("bin"), "korvex"), "");
    EXPECT_EQ(locate_companion(prefix.at("bin"), "no-such-program"), "");
}

TEST(LocatorTest, PathLookupTakesTheFirstExecutableAndPathsAsGiven) {
    TempFolder dir;
    dir.make_folder("one");
    dir.make_folder("two");
    dir.write("one/emu", "not executable");
    write_script(dir.at("two/emu"), "exit 0\n");
    std::string path_list = dir.at("missing") + ":" + dir.at("one") + ":" + dir.at("two");
    EXPECT_EQ(find_on_path("emu", path_list), dir.at("two/emu"));
    EXPECT_EQ(find_on_path("other", path_list), "");
    EXPECT_EQ(find_on_path(dir.at("two/emu"), ""), dir.at("two/emu"));
    EXPECT_EQ(find_on_path(dir.at("one/emu"), path_list), "");
    EXPECT_EQ(find_on_path("", path_list), "");
}

}  // namespace
