// A screenshot taken in dosbox (Ctrl+F5, pressed in its window on a private X display)
// lands in the game's capture folder, and the game's page shows it when the menu
// comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HostDrive.h"
#include "tests/support/TmuxSession.h"
#include "tests/support/XvfbDisplay.h"
#include "tests/wrapper/support/ProgramRun.h"

#if defined(ZALTO_MENU_PATH)

namespace {

constexpr int WAIT_MS = EVENT_WAIT_MS;
// One try of the shortcut; dosbox may not take keys yet while its window is new.
constexpr int SHOT_TRY_MS = 1000;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
        if (!program_on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        display = std::make_unique<XvfbDisplay>();
        if (!display->ready()) GTEST_SKIP() << "no X display for dosbox: " << display->problem();
        dir.make_folder("home");
        dir.put("root/COLLECT/ROCKET/METADATA.INI", "NAME=Rocket Shot\r\nRUN=START.BAT\r\n");
        dir.put("root/COLLECT/ROCKET/START.BAT", "@echo off\r\necho Rocket Shot\r\npause\r\n");
    }
    std::string xdotool(const std::string& arguments) const {
        return run_command("DISPLAY=" + display->name() + " xdotool " + arguments + " 2>/dev/null");
    }
    // The dosbox window's id; empty while there is none.
    std::string dosbox_window() const {
        std::string ids = xdotool("search --name DOSBox");
        return ids.substr(0, ids.find('\n'));
    }
    std::vector<std::string> shots() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(dir.host("root/ZALTO/SHOTS/ROCKET"), ignored))
            names.push_back(entry.path().filename().string());
        return names;
    }

    HostDrive dir;
    std::unique_ptr<XvfbDisplay> display;
};

TEST_F(ScreenshotTest, CtrlF5InDosboxKeepsTheShotWithTheGameAndItsPageShowsIt) {
    std::vector<std::pair<std::string, std::string>> env = {
        {"DISPLAY", display->name()},
        {"SDL_AUDIODRIVER", "dummy"},
        {"HOME", dir.host("home")},
        {"LANG", "C.UTF-8"},
        {"XDG_CONFIG_HOME", dir.host("config")}};
    const std::string command = zalto_shell_command(dir.root(), env, dir.host("root"));
    TmuxSession session(command, 80, 25, {"set -g remain-on-exit on", "set -s escape-time 0"});
    ASSERT_TRUE(session.wait_for_text("Zalto Launcher", WAIT_MS)) << session.capture();
    EXPECT_EQ(session.capture().find("F3 Pictures"), std::string::npos);
    session.send_keys("C-j");

    std::string window;
    ASSERT_TRUE(wait_until([&] { return !(window = dosbox_window()).empty(); }, WAIT_MS));
    // The folder is there before the game runs.
    EXPECT_TRUE(dir.has("root/ZALTO/SHOTS/ROCKET"));
    ASSERT_TRUE(wait_until(
        [&] {
            xdotool("mousemove --window " + window + " 20 20 key ctrl+F5");
            return wait_until([&] { return !shots().empty(); }, SHOT_TRY_MS);
        },
        WAIT_MS))
        << read_whole_file(dir.host("root/ZALTO/DOSBOX.LOG"));
    ASSERT_TRUE(wait_until(
        [&] {
            xdotool("mousemove --window " + window + " 20 20 key space");
            return wait_until([&] { return dosbox_window().empty(); }, SHOT_TRY_MS);
        },
        WAIT_MS));
    EXPECT_TRUE(shots()[0].size() > 4 && shots()[0].substr(shots()[0].size() - 4) == ".png")
        << shots()[0];

    ASSERT_TRUE(session.wait_for_text("Zalto Launcher", WAIT_MS)) << session.capture();
    session.send_keys("Enter");
    ASSERT_TRUE(session.wait_for_text("F3 Pictures", WAIT_MS)) << session.capture();
    session.send_keys("F3");
    ASSERT_TRUE(session.wait_for_text("First, last", WAIT_MS)) << session.capture();
    const std::string screen = session.capture();
    EXPECT_NE(screen.find("Rocket Shot  (ROCKET)"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("cannot be read"), std::string::npos) << screen;
    // The text screen of the shot is drawn in blocks.
    EXPECT_NE(screen.find("\xE2\x96"), std::string::npos) << screen;
}

}  // namespace

#endif
