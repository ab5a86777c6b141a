// The real korvex program in a real terminal: a private tmux server per test, an
// 80x25 pane, keys sent with send-keys and the screen read with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/editor/TempDrive.h"

namespace {
const std::string KORVEX = std::string(ZALTO_BINARY_DIR) + "/editor/korvex";

std::string run_command(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    ::pclose(pipe);
    return out;
}

// Single quotes for sh.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct KorvexInTmux : ::testing::Test {
    void SetUp() override {
        if (::access(KORVEX.c_str(), X_OK) != 0) GTEST_SKIP() << "korvex is not built: " << KORVEX;
        if (run_command("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        static int counter = 0;
        server = "korvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }
    void TearDown() override {
        if (!server.empty()) run_command(tmux("kill-server") + " 2>/dev/null");
    }
    std::string tmux(const std::string& arguments) const {
        return "tmux -L " + server + " -f /dev/null " + arguments;
    }

    // Starts korvex with the arguments in the pane. The script notes whether the tty
    // modes came back as they were and the exit status, then keeps the pane open.
    void start(const std::string& arguments) {
        std::ofstream script(drive.host("run.sh"));
        script << "cd " << quoted(drive.root) << "\n"
               << "before=$(stty -g)\n"
               << "ZALTO_DRIVE_C=" << quoted(drive.root) << " " << quoted(KORVEX) << " "
               << arguments << "\n"
               << "status=$?\n"
               << "[ \"$before\" = \"$(stty -g)\" ] && echo 'TTY SAME' || echo 'TTY CHANGED'\n"
               << "echo \"EXIT=$status\"\n"
               << "exec sleep 600\n";
        script.close();
        run_command(
            tmux("new-session -d -x 80 -y 25 -s main " + quoted("sh " + drive.host("run.sh"))) +
            " \\; set-option -s escape-time 0");
    }
    std::string screen() const { return run_command(tmux("capture-pane -p -t main")); }
    std::string pane_format(const std::string& format) const {
        return run_command(tmux("display-message -p -t main " + quoted(format)));
    }
    void keys(const std::string& arguments) const {
        run_command(tmux("send-keys -t main " + arguments));
    }

    // Waits (up to 10 s) until the pane shows text; false when it never does.
    bool wait_for(const std::string& text) const {
        for (int i = 0; i < 200; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "never shown: " << text << "\n" << screen();
        return false;
    }
    // The pane after korvex ended: its lines without the trailing blank ones.
    std::string after_exit() const {
        std::string text = screen();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

    TempDrive drive;
    std::string server;
};
}  // namespace

TEST_F(KorvexInTmux, ChangingGenreAndSavingWritesTheFileAndExits0) {
    drive.make_dir("ROCKET");
    drive.put("ROCKET/METADATA.INI", "; mine\n[GAME]\nNAME=Rocket\nGENRE=Action\n");
    drive.put("ROCKET/ROCKET.EXE", "MZ");
    start(quoted("C:\\ROCKET"));
    ASSERT_TRUE(wait_for(" Edit METADATA.INI: C:\\ROCKET"));
    EXPECT_NE(screen().find("ROCKET.EXE"), std::string::npos);
    EXPECT_EQ(pane_format("#{alternate_on} #{cursor_y} #{cursor_x}"), "1 3 22\n");
    keys("Tab C-y");
    keys("-l Racing");
    ASSERT_TRUE(wait_for("Genre        Racing"));
    keys("F2");
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(after_exit(), "TTY SAME\nEXIT=0");
    EXPECT_EQ(pane_format("#{alternate_on} #{cursor_flag}"), "0 1\n");
    EXPECT_EQ(drive.get("ROCKET/METADATA.INI"),
              "; mine\r\n[GAME]\r\nNAME=Rocket\r\nGENRE=Racing\r\n");
    EXPECT_FALSE(drive.has("ROCKET/METADATA.$$$"));
}

TEST_F(KorvexInTmux, EscAfterChangesWritesNothingAndExits1) {
    drive.make_dir("ROCKET");
    drive.put("ROCKET/METADATA.INI", "NAME=Rocket\n");
    start(quoted("c:\\rocket\\"));
    ASSERT_TRUE(wait_for(" Edit METADATA.INI: C:\\ROCKET"));
    keys("-l ' Race'");
    ASSERT_TRUE(wait_for("Rocket Race"));
    keys("Escape");
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(after_exit(), "TTY SAME\nEXIT=1");
    EXPECT_EQ(drive.get("ROCKET/METADATA.INI"), "NAME=Rocket\n");
    EXPECT_FALSE(drive.has("ROCKET/METADATA.$$$"));
}

TEST_F(KorvexInTmux, WithoutAFolderPrintsTheUsage) {
    start("");
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(
        after_exit(),
        "Usage: KORVEX <game folder>   (creates or edits its METADATA.INI)\nTTY SAME\nEXIT=2");
}

TEST_F(KorvexInTmux, SlashBWaitsForAKeyAfterTheMessage) {
    start("/B");
    ASSERT_TRUE(wait_for("Press a key."));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(screen().find("EXIT="), std::string::npos) << "did not wait for a key";
    keys("x");
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(after_exit(),
              "Usage: KORVEX <game folder>   (creates or edits its METADATA.INI)\n"
              "Press a key.TTY SAME\nEXIT=2");
}

TEST_F(KorvexInTmux, APathToAFileIsNotAGameFolder) {
    drive.make_dir("ROCKET");
    drive.put("ROCKET/ROCKET.EXE", "MZ");
    start(quoted("C:\\ROCKET\\ROCKET.EXE"));
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(after_exit(), "KORVEX: the game folder was not found.\nTTY SAME\nEXIT=2");
}

TEST_F(KorvexInTmux, MetadataOf8192BytesIsTooBigToEdit) {
    drive.make_dir("ROCKET");
    drive.put("ROCKET/METADATA.INI", std::string(8192, ';'));
    start(quoted("C:\\ROCKET"));
    ASSERT_TRUE(wait_for("EXIT="));
    EXPECT_EQ(after_exit(),
              "KORVEX: METADATA.INI is too big to edit (max 8 KB).\nTTY SAME\nEXIT=2");
    EXPECT_EQ(drive.get("ROCKET/METADATA.INI"), std::string(8192, ';'));
}
