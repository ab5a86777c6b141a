// The whole system in a real terminal: zalto from the build tree starts the real menu
// in a tmux pane, games run in dosbox with SDL's dummy drivers, the editor runs in
// the same pane.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HostDrive.h"
#include "tests/support/TmuxSession.h"
#include "tests/wrapper/support/HostPaths.h"
#include "tests/wrapper/support/ProgramRun.h"

#if defined(ZALTO_MENU_PATH) && defined(ZALTO_EDITOR_PATH)

namespace {

constexpr int WAIT_MS = EVENT_WAIT_MS;
// The pane stays when the program in it ends; Esc reaches it at once.
const std::vector<std::string> TMUX_SETTINGS = {"set -g remain-on-exit on", "set -s escape-time 0"};

std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir.make_folder("home");
        game("ROCKET", {"NAME=Rocket Marker", "GENRE=Action", "YEAR=1990", "RUN=START.BAT",
                        "SETUP=SETUP.BAT"});
        dir.put("root/COLLECT/ROCKET/START.BAT", "@echo off\r\necho played> PLAYED.TXT\r\n");
        dir.put("root/COLLECT/ROCKET/SETUP.BAT", "@echo off\r\necho setup> SETUP.TXT\r\n");
        game("ALPHA", {"NAME=Alpha Editable", "GENRE=Action", "YEAR=1985", "RUN=GO.BAT"});
        dir.put("root/COLLECT/ALPHA/GO.BAT", "@echo off\r\n");
    }
    void game(const std::string& folder, const std::vector<std::string>& metadata) {
        std::string text;
        for (const std::string& line : metadata) text += line + "\r\n";
        std::string path = "root/COLLECT/" + folder + "/METADATA.INI";
        dir.put(path, text);
        // A collection's files are older than the session that edits them; a file
        // rewritten within the same two seconds with the same size would keep its
        // DOS stamp.
        struct timeval hour_ago[2] = {{std::time(nullptr) - 3600, 0},
                                      {std::time(nullptr) - 3600, 0}};
        utimes(dir.host(path).c_str(), hour_ago);
    }
    std::string at(const std::string& relative) const { return dir.host("root/" + relative); }
    bool start_menu() {
        std::vector<std::pair<std::string, std::string>> env = headless_env(dir.host("home"));
        env.push_back({"LANG", "C.UTF-8"});
        const std::string command = zalto_shell_command(dir.root(), env, dir.host("root"));
        session = std::make_unique<TmuxSession>(command, 80, 25, tmux_settings);
        return session->running() && session->wait_for_text("Zalto Launcher", WAIT_MS);
    }
    // Selects the game by typing its title into the search.
    void select(const std::string& title) {
        // A key sent right behind Esc would make an Alt combination of the two.
        if (session->capture().find(" Search: ") != std::string::npos) {
            session->send_keys("Escape");
            ASSERT_TRUE(wait_until(
                [&] { return session->capture().find(" Search: ") == std::string::npos; },
                WAIT_MS));
        }
        session->send_literal(title);
        ASSERT_TRUE(session->wait_for_text("Found: 1 of", WAIT_MS)) << session->capture();
    }
    // Waits until the batch has run (marker written, ZALTORUN.BAT deleted) and the menu
    // is drawn again.
    void wait_for_menu_after(const std::string& marker) {
        ASSERT_TRUE(wait_until([&] { return file_exists(marker); }, WAIT_MS)) << marker << "\n"
                                                                              << session->capture();
        ASSERT_TRUE(wait_until([&] { return !file_exists(at("ZALTO/ZALTORUN.BAT")); }, WAIT_MS));
        ASSERT_TRUE(session->wait_for_text("Zalto Launcher", WAIT_MS)) << session->capture();
    }

    // Lines of bells.txt, one for each bell of the menu.
    void count_bells() {
        tmux_settings.push_back(
            "set-hook -g alert-bell " +
            shell_quote("run-shell \"echo bell >> " + dir.host("bells.txt") + "\""));
    }
    size_t bells() const {
        const std::string text = dir.has("bells.txt") ? dir.get("bells.txt") : "";
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    HostDrive dir;
    std::vector<std::string> tmux_settings = TMUX_SETTINGS;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(EndToEndTest, PlayingAGameRunsItAndTheMenuComesBackOnItWithItsStatistics) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    ASSERT_TRUE(start_menu());
    select("Rocket Marker");
    session->send_keys("C-j");
    wait_for_menu_after(at("COLLECT/ROCKET/PLAYED.TXT"));
    EXPECT_EQ(read_whole_file(at("COLLECT/ROCKET/PLAYED.TXT")), "played\r\n");
    // The same game is selected: Enter opens its page.
    session->send_keys("Enter");
    ASSERT_TRUE(session->wait_for_text("1x, last " + today(), WAIT_MS)) << session->capture();
    EXPECT_NE(session->capture().find("Rocket Marker"), std::string::npos);
    EXPECT_FALSE(file_exists(at("ZALTO/ZALTORUN.BAT")));
}

TEST_F(EndToEndTest, AfterAGameAndTheMenuTheTerminalHoldsNoLineOfDosbox) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    ASSERT_TRUE(start_menu());
    select("Rocket Marker");
    session->send_keys("C-j");
    wait_for_menu_after(at("COLLECT/ROCKET/PLAYED.TXT"));
    session->send_keys("C-c");
    ASSERT_TRUE(session->wait_for_format("#{pane_dead}", "1", WAIT_MS)) << session->capture();
    // The shell's screen, which the menu leaves for each game and at its end.
    std::string screen = session->capture();
    for (const char* word : {"DOSBox", "CONFIG:", "SHELL:", "MIDI:", "ALSA"})
        EXPECT_EQ(screen.find(word), std::string::npos) << word << "\n" << screen;
    EXPECT_NE(read_whole_file(at("ZALTO/DOSBOX.LOG")).find("CONFIG:"), std::string::npos);
}

TEST_F(EndToEndTest, CtrlSRunsTheSetupTheSameWay) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    ASSERT_TRUE(start_menu());
    select("Rocket Marker");
    session->send_keys("C-s");
    wait_for_menu_after(at("COLLECT/ROCKET/SETUP.TXT"));
    EXPECT_EQ(read_whole_file(at("COLLECT/ROCKET/SETUP.TXT")), "setup\r\n");
    EXPECT_FALSE(file_exists(at("COLLECT/ROCKET/PLAYED.TXT")));
}

TEST_F(EndToEndTest, AMissingProgramBeepsWritesNoBatchAndCountsNoPlay) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    game("NOTHERE", {"NAME=Missing Program", "RUN=NOTHERE.EXE", "SETUP=NOSETUP /S"});
    dir.put("root/COLLECT/NOTHERE/NOTHERE.TXT", "");
    dir.put("root/COLLECT/NOTHERE/NOSETUP.DAT", "");
    game("BELOW", {"NAME=Program Below", "RUN=bin\\start.bat"});
    dir.put("root/COLLECT/BELOW/Bin/Start.bat",
            "@echo off\r\necho played> \\COLLECT\\BELOW\\PLAYED.TXT\r\n");
    count_bells();
    ASSERT_TRUE(start_menu());
    select("Missing Program");
    session->send_keys("C-j");
    ASSERT_TRUE(wait_until([&] { return bells() == 1; }, WAIT_MS)) << session->capture();
    session->send_keys("C-s");
    ASSERT_TRUE(wait_until([&] { return bells() == 2; }, WAIT_MS)) << session->capture();
    // The menu stayed on the game; its page counts no play.
    session->send_keys("Enter");
    ASSERT_TRUE(session->wait_for_text("Played    never", WAIT_MS)) << session->capture();
    EXPECT_FALSE(file_exists(at("ZALTO/ZALTORUN.BAT")));
    EXPECT_FALSE(file_exists(at("ZALTO/ZALTO.STA")));
    session->send_keys("Escape");
    ASSERT_TRUE(session->wait_for_text("Found: 1 of", WAIT_MS)) << session->capture();

    // A program below the folder is found whatever the case of its host names.
    select("Program Below");
    session->send_keys("C-j");
    wait_for_menu_after(at("COLLECT/BELOW/PLAYED.TXT"));
    EXPECT_EQ(bells(), 2u);
    session->send_keys("Enter");
    ASSERT_TRUE(session->wait_for_text("1x, last " + today(), WAIT_MS)) << session->capture();
}

TEST_F(EndToEndTest, CtrlEEditsTheGenreAndTheListShowsItWithoutARescan) {
    ASSERT_TRUE(start_menu());
    select("Alpha Editable");
    session->send_keys("C-e");
    ASSERT_TRUE(session->wait_for_text("Edit METADATA.INI: C:\\COLLECT\\ALPHA", WAIT_MS))
        << session->capture();
    session->send_keys("Tab C-y");
    session->send_literal("Puzzle");
    ASSERT_TRUE(session->wait_for_text("Puzzle", WAIT_MS)) << session->capture();
    session->send_keys("F2");
    ASSERT_TRUE(session->wait_for_text("Zalto Launcher", WAIT_MS)) << session->capture();
    ASSERT_TRUE(wait_until(
        [&] {
            std::string screen = session->capture();
            size_t row = screen.find("Alpha Editable");
            return row != std::string::npos && screen.find("Puzzle", row) < screen.find('\n', row);
        },
        WAIT_MS))
        << session->capture();
    EXPECT_NE(read_whole_file(at("COLLECT/ALPHA/METADATA.INI")).find("GENRE=Puzzle"),
              std::string::npos);
    EXPECT_FALSE(file_exists(at("ZALTO/ZALTORUN.BAT")));
}

TEST_F(EndToEndTest, ShellSyntaxInRunNeverTouchesTheHost) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    std::string marker = dir.host("owned");
    game("EVILSEMI", {"NAME=Evil Semicolon", "RUN=GAME.BAT; touch /tmp/owned"});
    game("EVILSUB", {"NAME=Evil Subshell", "RUN=$(touch /tmp/owned)"});
    game("EVILMARK", {"NAME=Evil Marker", "RUN=GAME.BAT; touch " + marker});
    game("EVILARGS", {"NAME=Evil Arguments", "RUN=GAME.BAT", "ARGS=$(touch " + marker + ")"});
    for (const char* folder : {"EVILSEMI", "EVILSUB", "EVILMARK", "EVILARGS"}) {
        dir.put(std::string("root/COLLECT/") + folder + "/GAME.BAT",
                "@echo off\r\necho ran> RAN.TXT\r\n");
    }
    // The program that DOS looks for, so that the menu lets the play go ahead.
    dir.put("root/COLLECT/EVILSUB/$(TOUCH.BAT", "@echo off\r\n");
    bool owned_before = file_exists("/tmp/owned");
    ASSERT_TRUE(start_menu());
    for (const char* title : {"Evil Semicolon", "Evil Subshell", "Evil Marker", "Evil Arguments"}) {
        select(title);
        session->send_keys("C-j");
        // The menu ends for the batch, and is back when the emulator is done.
        ASSERT_TRUE(wait_until(
            [&] { return session->capture().find("Zalto Launcher") == std::string::npos; },
            WAIT_MS))
            << title;
        ASSERT_TRUE(session->wait_for_text("Zalto Launcher", WAIT_MS)) << title;
        EXPECT_FALSE(file_exists(at("ZALTO/ZALTORUN.BAT"))) << title;
    }
    EXPECT_TRUE(file_exists(at("COLLECT/EVILARGS/RAN.TXT")));
    EXPECT_FALSE(file_exists(marker));
    if (!owned_before) {
        EXPECT_FALSE(file_exists("/tmp/owned"));
    }
}

TEST_F(EndToEndTest, LongNamedGameFoldersPlayInTheirOwnFolders) {
    if (!have_dosbox()) GTEST_SKIP() << "dosbox is not installed";
    game("Commander Keen 4", {"NAME=Keen Four", "RUN=START.BAT"});
    game("Commander Keen 5", {"NAME=Keen Five", "RUN=START.BAT"});
    game("Commander Keen 1", {"NAME=Keen One", "RUN=START.BAT"});
    for (const char* id : {"4", "5", "1"}) {
        dir.put(std::string("root/COLLECT/Commander Keen ") + id + "/START.BAT",
                std::string("@echo off\r\necho KEEN") + id + "> PLAYED.TXT\r\n");
    }
    ASSERT_TRUE(start_menu());
    for (const char* name : {"Five", "Four", "One"}) {
        select(std::string("Keen ") + name);
        session->send_keys("C-j");
        const char* id = name[1] == 'i' ? "5" : name[1] == 'o' ? "4" : "1";
        std::string folder = std::string("COLLECT/Commander Keen ") + id;
        wait_for_menu_after(at(folder + "/PLAYED.TXT"));
        EXPECT_EQ(read_whole_file(at(folder + "/PLAYED.TXT")), std::string("KEEN") + id + "\r\n");
    }
    EXPECT_FALSE(file_exists(at("COLLECT/PLAYED.TXT")));
    EXPECT_FALSE(file_exists(at("PLAYED.TXT")));
}

}  // namespace

#endif
