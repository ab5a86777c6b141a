// KORVEX, the editor of one game folder's METADATA.INI. Builds the Linux services once
// and hands them to the editor.
#include <termios.h>
#include <unistd.h>

#include "editor/EditorMain.h"
#include "foundation/KeyCodes.h"
#include "foundation/linux/HostFileSystem.h"
#include "foundation/linux/StdoutTextOut.h"
#include "foundation/linux/TerminalBell.h"
#include "foundation/linux/TerminalInput.h"
#include "foundation/linux/TerminalKeyboard.h"
#include "foundation/linux/TerminalScreen.h"

namespace {
// The terminal keyboard, which has no keys before the screen is set up; the "Press a
// key." of an error message, shown before that, waits for one key on standard input
// here instead, with echo and line editing off for that one key.
class EditorKeyboard final : public Keyboard {
public:
    EditorKeyboard(TerminalInput& input, TerminalKeyboard& keys) noexcept
        : input_(input), keys_(keys) {}
    void init() override { keys_.init(); }
    void shutdown() override { keys_.shutdown(); }
    bool key_ready() override { return keys_.key_ready(); }
    uint16_t read_key() override { return input_.active() ? keys_.read_key() : wait_on_stdin(); }
    bool shift_down() override { return keys_.shift_down(); }

private:
    static uint16_t wait_on_stdin() noexcept {
        struct termios saved;
        const bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
        if (tty) {
            struct termios raw = saved;
            raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        }
        // One read takes a whole key, also the several bytes of a function key.
        unsigned char bytes[16];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        return count > 0 ? key::of_ascii(bytes[0]) : key::ESC;
    }

    TerminalInput& input_;
    TerminalKeyboard& keys_;
};
}  // namespace

int main(int argc, char** argv) {
    static HostFileSystem file_system;
    static TerminalInput input;
    static TerminalScreen screen(input);
    static TerminalBell bell(input);
    static StdoutTextOut text_out;
    static TerminalKeyboard terminal_keys(input);
    static EditorKeyboard keyboard(input, terminal_keys);
    const EditorPlatform platform{&file_system, &screen, &keyboard, &bell, &text_out};
    return editor_main(platform, argc, argv);
}
