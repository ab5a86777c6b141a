// The terminal services' contracts that hold without a terminal: the screen's cells,
// the mouse and the keyboard before the terminal is set up, standard output and the
// bell written as bytes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "foundation/KeyCodes.h"
#include "foundation/linux/terminal/StdoutTextOut.h"
#include "foundation/linux/terminal/TerminalBell.h"
#include "foundation/linux/terminal/TerminalInput.h"
#include "foundation/linux/terminal/TerminalKeyboard.h"
#include "foundation/linux/terminal/TerminalMouse.h"
#include "foundation/linux/terminal/TerminalScreen.h"

namespace {
// Standard output (or input) of the test program moved to a pipe while it lives.
class Redirected {
public:
    explicit Redirected(int fd) : fd_(fd), saved_(dup(fd)) {
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
        dup2(fd == STDIN_FILENO ? ends_[0] : ends_[1], fd);
    }
    ~Redirected() {
        dup2(saved_, fd_);
        close(saved_);
        close_end(0);
        close_end(1);
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;

    void close_end(int end) {
        if (ends_[end] >= 0) close(ends_[end]);
        ends_[end] = -1;
    }
    void put(const std::string& bytes) const {
        EXPECT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything written so far (the writing end is closed first).
    std::string taken() {
        close_end(1);
        dup2(saved_, fd_);
        std::string text;
        char buffer[256];
        for (ssize_t got; (got = read(ends_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        return text;
    }

private:
    int fd_;
    int saved_;
    int ends_[2];
};
}  // namespace

TEST(TerminalScreenCells, PutOutsideTheScreenChangesNoCell) {
    TerminalInput input;
    TerminalScreen screen(input);
    for (int16_t i = 0; i < SCREEN_CELLS; ++i) screen.put(i, 'x', 0x1E);
    for (int16_t index : {int16_t{-1}, int16_t{2000}, int16_t{-32768}, int16_t{32767}})
        screen.put(index, 'y', 0x70);
    for (int16_t i = 0; i < SCREEN_CELLS; ++i) ASSERT_EQ(screen.get(i), 0x1E78) << "cell " << i;
    screen.put(1999, 0xDB, 0x4F);
    EXPECT_EQ(screen.get(1999), 0x4FDB);
    EXPECT_EQ(screen.get(1998), 0x1E78);
}

TEST(TerminalMouseWithoutTerminal, ReportsNoMouseAndDoesNothing) {
    TerminalInput input;
    TerminalMouse mouse(input);
    EXPECT_FALSE(mouse.init());
    EXPECT_FALSE(mouse.present());
    EXPECT_FALSE(mouse.has_wheel());
    mouse.show();
    mouse.hide();
    mouse.shutdown();
    MouseState state;
    mouse.state(state);
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.wheel, 0);
    EXPECT_EQ(mouse.left_presses(), 0);
}

TEST(TerminalKeyboardWithoutTerminal, ReadsKeysFromStandardInput) {
    TerminalInput input;
    TerminalKeyboard keyboard(input);
    Redirected in(STDIN_FILENO);
    in.put("a\033[18;2~\r");
    EXPECT_TRUE(keyboard.key_ready());
    EXPECT_EQ(keyboard.read_key(), 0x1E61);
    EXPECT_TRUE(keyboard.key_ready());  // the rest of that read waits in the queue
    EXPECT_EQ(keyboard.read_key(), key::SHIFT_F7);
    EXPECT_TRUE(keyboard.shift_down());
    EXPECT_EQ(keyboard.read_key(), key::ENTER);
    EXPECT_FALSE(keyboard.shift_down());
    EXPECT_FALSE(keyboard.key_ready());
    in.close_end(1);
    // Input has ended: Esc, so that a program waiting for a key goes on.
    EXPECT_EQ(keyboard.read_key(), key::ESC);
    EXPECT_EQ(keyboard.read_key(), key::ESC);
}

TEST(StdoutTextOutBytes, WritesTheTextAsItStands) {
    StdoutTextOut out;
    Redirected captured(STDOUT_FILENO);
    out.write("No game folders found in: \\COLLECT\n");
    out.write("");
    out.write(nullptr);
    out.write("\x82\xC9\n");
    EXPECT_EQ(captured.taken(), "No game folders found in: \\COLLECT\n\x82\xC9\n");
}

TEST(TerminalBellWithoutTerminal, WritesBel) {
    TerminalInput input;
    TerminalBell bell(input);
    Redirected captured(STDOUT_FILENO);
    bell.beep();
    bell.beep();
    EXPECT_EQ(captured.taken(), "\a\a");
}
