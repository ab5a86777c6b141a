#include "foundation/linux/TerminalInput.h"

#include <algorithm>

#include "foundation/KeyCodes.h"
#include "foundation/Screen.h"
#include "foundation/linux/Curses.h"

namespace {
// Far more than anyone types ahead; beyond it the newest input is dropped rather than
// letting a flood of input use up memory.
constexpr size_t QUEUE_LIMIT = 4096;
// Longest escape sequence we skip when the terminal library does not know it.
constexpr int LONGEST_SEQUENCE = 32;
constexpr uint32_t ESC = 0x1B;

// The next input when it is already there: OK with a character, KEY_CODE_YES with a
// key number, ERR with nothing.
int next_now(uint32_t& value) noexcept {
    wtimeout(stdscr, 0);
    wint_t read = 0;
    const int result = wget_wch(stdscr, &read);
    value = static_cast<uint32_t>(read);
    return result;
}

// Drops the rest of an escape sequence nobody knows, whose first byte after the
// introducer is `first`: after "ESC [" parameters up to a final byte 0x40-0x7E, after
// "ESC O" that one byte.
void skip_sequence(uint32_t introducer, uint32_t first) noexcept {
    uint32_t value = first;
    for (int i = 0; i < LONGEST_SEQUENCE; ++i) {
        if (introducer == 'O' || (value >= 0x40 && value <= 0x7E)) return;
        if (next_now(value) != OK) return;
    }
}
}  // namespace

void TerminalInput::start(TerminalResizeListener* listener) noexcept {
    listener_ = listener;
    active_ = true;
    buttons_ = 0;
}

void TerminalInput::stop() noexcept {
    active_ = false;
    listener_ = nullptr;
}

void TerminalInput::pump(int wait_ms) noexcept {
    if (!active_) return;
    wtimeout(stdscr, wait_ms);
    wint_t read = 0;
    int result = wget_wch(stdscr, &read);
    while (result != ERR) {
        handle(result, static_cast<uint32_t>(read));
        wtimeout(stdscr, 0);
        result = wget_wch(stdscr, &read);
    }
}

void TerminalInput::handle(int result, uint32_t value) noexcept {
    if (result == KEY_CODE_YES) {
        if (value == KEY_MOUSE) {
            handle_mouse();
        } else if (value == KEY_RESIZE) {
            if (listener_ != nullptr) listener_->terminal_resized();
        } else {
            push_key(key_of_keycode(static_cast<int>(value)));
        }
        return;
    }
    if (value == ESC) {
        handle_escape();
        return;
    }
    push_key(key_of_character(value));
}

// Esc reaches us alone after the terminal library's short wait. A terminal sends the
// whole of a sequence at once, so "ESC [" or "ESC O" with more right behind is the rest
// of a sequence the library did not recognise, which is dropped whole. Anything else
// is a key of its own: a terminal's Alt prefix is not taken as Alt, since an Esc typed
// while the program was busy would be lost with the key after it.
void TerminalInput::handle_escape() noexcept {
    uint32_t value = 0;
    const int result = next_now(value);
    if (result == OK && (value == '[' || value == 'O')) {
        uint32_t first = 0;
        const int after = next_now(first);
        if (after == OK) {
            skip_sequence(value, first);
            return;
        }
        push_key(TerminalKey{key::ESC, false});
        handle(result, value);
        if (after != ERR) handle(after, first);
        return;
    }
    push_key(TerminalKey{key::ESC, false});
    if (result != ERR) handle(result, value);
}

void TerminalInput::handle_mouse() noexcept {
    MEVENT event{};
    if (getmouse(&event) != OK) return;
    MouseReport report;
    report.row = static_cast<int16_t>(std::clamp(event.y, 0, SCREEN_ROWS - 1));
    report.column = static_cast<int16_t>(std::clamp(event.x, 0, SCREEN_COLUMNS - 1));
    const mmask_t state = event.bstate;
    if ((state & BUTTON1_PRESSED) != 0) {
        buttons_ |= 1;
        report.press = true;
        if (left_presses_ < INT16_MAX) ++left_presses_;
    }
    if ((state & BUTTON3_PRESSED) != 0) {
        buttons_ |= 2;
        report.press = true;
    }
    if ((state & BUTTON1_RELEASED) != 0) buttons_ &= static_cast<uint8_t>(~1u);
    if ((state & BUTTON3_RELEASED) != 0) buttons_ &= static_cast<uint8_t>(~2u);
    if ((state & BUTTON4_PRESSED) != 0) report.wheel = -1;
    if ((state & BUTTON5_PRESSED) != 0) report.wheel = 1;
    report.buttons = buttons_;
    if (reports_.size() < QUEUE_LIMIT) reports_.push_back(report);
}

void TerminalInput::push_key(TerminalKey key) noexcept {
    if (key.code != 0 && keys_.size() < QUEUE_LIMIT) keys_.push_back(key);
}

TerminalKey TerminalInput::take_key() noexcept {
    if (keys_.empty()) return TerminalKey{};
    const TerminalKey key = keys_.front();
    keys_.pop_front();
    return key;
}

MouseReport TerminalInput::take_report() noexcept {
    if (reports_.empty()) return MouseReport{};
    const MouseReport report = reports_.front();
    reports_.pop_front();
    return report;
}

int16_t TerminalInput::take_left_presses() noexcept {
    const int16_t presses = left_presses_;
    left_presses_ = 0;
    return presses;
}
