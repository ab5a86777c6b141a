/*
 * Turns the reports of the shared input stream into mouse state that a program polls. Both state
 * and left_presses pump the input and pass reports to take, which updates one record of position,
 * buttons, wheel movement and press count. Each of the two clears only its own counter, so a press
 * taken by state still waits for the next left_presses call. init fails while the input is
 * inactive.
 */
#include "foundation/linux/terminal/TerminalMouse.h"

#include <algorithm>
#include <cstdint>

#include "foundation/linux/terminal/Curses.h"
#include "foundation/linux/terminal/TerminalRestore.h"

namespace {
constexpr unsigned LEAVE_CAPACITY = 64;
constexpr uint8_t LEFT_BUTTON = 1;
constexpr mmask_t REPORTS = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED |
                            BUTTON3_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED;
// A loop polling left_presses without idling (waiting for a second click) would
// otherwise keep a processor busy for its whole wait.
constexpr int POLL_WAIT_MS = 2;

// What turns the reports off: the terminal description's own string, else xterm's.
void prepare_mouse_leave() noexcept {
    char leave[LEAVE_CAPACITY] = "";
    const char* own = tigetstr("XM");
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
    // tiparm must get neither.
    if (own != nullptr && own != reinterpret_cast<char*>(-1))
        terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tiparm(own, 0));
    else
        terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, "\033[?1000l");
    terminal_restore::set_mouse_leave(leave);
}
}  // namespace

bool TerminalMouse::init() {
    if (!input_.active()) return false;
    mouseinterval(0);  // presses and releases as they come, no clicks made of them
    const mmask_t granted = mousemask(REPORTS, nullptr);
    present_ = (granted & (BUTTON1_PRESSED | BUTTON1_RELEASED)) != 0 && has_mouse();
    wheel_ = present_ && (granted & (BUTTON4_PRESSED | BUTTON5_PRESSED)) != 0;
    if (present_) prepare_mouse_leave();
    return present_;
}

void TerminalMouse::shutdown() {
    if (!present_) return;
    if (input_.active()) mousemask(0, nullptr);
    terminal_restore::set_mouse_leave("");
    present_ = wheel_ = false;
}

void TerminalMouse::state(MouseState& out) {
    if (!input_.report_waiting()) input_.pump(0);
    if (input_.report_waiting()) take(input_.take_report());
    out = last_;
    out.wheel = static_cast<int8_t>(wheel_moved_);
    wheel_moved_ = 0;
}

int16_t TerminalMouse::left_presses() {
    // Presses already counted by state are handed over without reading any input.
    if (left_presses_ == 0) {
        input_.pump(0);
        if (!input_.left_press_waiting()) input_.pump(POLL_WAIT_MS);
        // Stops at the first press counted: with two queued, this call returns 1 and the second
        // stays for the next call.
        if (input_.left_press_waiting()) {
            while (left_presses_ == 0 && input_.report_waiting()) take(input_.take_report());
        }
    }
    const int16_t presses = left_presses_;
    left_presses_ = 0;
    return presses;
}

void TerminalMouse::take(const MouseReport& report) noexcept {
    last_.row = report.row;
    last_.column = report.column;
    last_.buttons = report.buttons;
    // Clamped because state narrows the sum to int8_t: 127 + 1 stays 127 instead of wrapping to
    // -128.
    wheel_moved_ =
        std::clamp<int16_t>(static_cast<int16_t>(wheel_moved_ + report.wheel), INT8_MIN, INT8_MAX);
    if ((report.pressed & LEFT_BUTTON) != 0 && left_presses_ < INT16_MAX) ++left_presses_;
}
