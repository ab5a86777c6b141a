// The screen on terminals of fewer abilities (tmux panes with TERM set so): one without
// an alternate screen is left clear after the program, and one that cannot place the
// cursor is refused before anything is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TmuxSession.h"
#include "tests/terminal/ProbeRun.h"

namespace {
// The status line shows once the screen is set up, with or without a mouse.
const char* const SCREEN_SET_UP = "Mouse: ";
// ncurses loads libgpm for TERM=linux; without a gpm daemon that library leaks a few
// bytes, which the sanitizer build would report as the probe's. The mouse is not what
// these tests are about.
const char* const WITHOUT_GPM = "NCURSES_GPM_TERMS=";

class NoAlternateScreen : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_P(NoAlternateScreen, LeavesTheTerminalClearWithTheCursorAtTheTop) {
    ProbeRun run(GetParam(), WITHOUT_GPM);
    ASSERT_TRUE(run.tmux().wait_for_text(SCREEN_SET_UP)) << run.tmux().capture();
    for (int i = 0; i < 3; ++i) {
        const size_t before = run.logged();
        run.tmux().send_keys("Escape");
        if (i < 2) run.next_shown(before);
    }
    ASSERT_TRUE(run.ended_with(0)) << run.tmux().capture();
    // What the probe and the script write after the screen are the first lines of the
    // cleared terminal.
    const std::vector<std::string> lines = run.tmux().capture_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("zalto-keyprobe: 3 keys read", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "exit=0");
    for (size_t row = 2; row < lines.size(); ++row)
        EXPECT_EQ(lines[row], "") << "row " << row << " after the probe:\n" << run.tmux().capture();
    EXPECT_EQ(run.tmux().format("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
    EXPECT_EQ(run.folder().get("modes.before"), run.folder().get("modes.after"));
}

INSTANTIATE_TEST_SUITE_P(Terms, NoAlternateScreen, testing::Values("linux", "vt100"));

TEST(NoCursorAddressing, IsRefusedBeforeTheScreenStarts) {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    ProbeRun run("dumb");
    ASSERT_TRUE(run.ended_with(2)) << run.tmux().capture();
    const std::vector<std::string> lines = run.tmux().capture_lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "before the probe");
    EXPECT_EQ(lines[1], "The terminal cannot be used (TERM=dumb): it cannot move the cursor.");
    EXPECT_EQ(lines[2], "exit=2");
    EXPECT_EQ(run.folder().get("modes.before"), run.folder().get("modes.after"));
}
}  // namespace
