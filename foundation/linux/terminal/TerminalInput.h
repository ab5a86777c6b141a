// The terminal's one input stream, shared by the keyboard, the mouse, the idler and
// the screen: keys go to a queue of key codes, mouse reports to a queue of reports,
// each kept in the order the terminal sent them, none dropped. A resize is handed to
// the screen at once.
//
// A program builds one and hands it to each service, all as function-local statics:
//     static TerminalInput input;
//     static TerminalScreen screen(input);
//     static TerminalKeyboard keyboard(input);
//     static TerminalMouse mouse(input);
//     static TerminalIdler idler(input);
// TerminalScreen::init sets the terminal up (and starts the input); until then and
// after shutdown the stream is idle: nothing arrives and waiting returns at once.
// Only read_plain reads keys then.
#pragma once
#include <cstdint>
#include <deque>

#include "foundation/linux/terminal/TerminalKeys.h"

// Told when the terminal changed its size, so that the screen can paint again.
class TerminalResizeListener {
public:
    virtual ~TerminalResizeListener() = default;
    virtual void terminal_resized() = 0;
};

struct MouseReport {
    int16_t row = 0;  // text cell, within the 80x25 screen
    int16_t column = 0;
    uint8_t buttons = 0;  // after this report: bit 0 left, bit 1 right
    int8_t wheel = 0;     // -1 turned up, 1 turned down
    uint8_t pressed = 0;  // the buttons that went down with this report
};

class TerminalInput {
public:
    // Called by the screen once the terminal is set up, and when it is given back.
    void start(TerminalResizeListener* listener) noexcept;
    void stop() noexcept;
    bool active() const noexcept { return active_; }

    // Reads what the terminal has sent: waits up to wait_ms milliseconds (-1: until
    // something arrives) for the first input, then takes all that is already there.
    // Returns at once when the stream is not active.
    void pump(int wait_ms) noexcept;

    // While the stream is not active: reads standard input itself (see PlainKeys.h),
    // waiting up to wait_ms milliseconds (-1: until something comes), and queues its
    // keys. False when standard input has ended or cannot be read.
    bool read_plain(int wait_ms) noexcept;

    bool key_waiting() const noexcept { return !keys_.empty(); }
    // The oldest key; a key with code 0 when none waits.
    TerminalKey take_key() noexcept;

    bool report_waiting() const noexcept { return !reports_.empty(); }
    // The oldest mouse report (callers check report_waiting first).
    MouseReport take_report() noexcept;
    // Whether a waiting report presses the left button.
    bool left_press_waiting() const noexcept;

    bool anything_waiting() const noexcept { return key_waiting() || report_waiting(); }

private:
    void handle(int result, uint32_t value) noexcept;
    void handle_escape() noexcept;
    void handle_mouse() noexcept;
    void queue_mouse(int row, int column, unsigned long state) noexcept;
    void push_key(TerminalKey key) noexcept;

    bool active_ = false;
    TerminalResizeListener* listener_ = nullptr;
    std::deque<TerminalKey> keys_;
    std::deque<MouseReport> reports_;
    uint8_t buttons_ = 0;
};
