// The terminal's mouse reporting as a mouse driver: text cells, two buttons and the
// wheel, read from the shared input stream.
#pragma once
#include "foundation/Mouse.h"
#include "foundation/linux/terminal/TerminalInput.h"

class TerminalMouse final : public Mouse {
public:
    explicit TerminalMouse(TerminalInput& input) noexcept : input_(input) {}

    // Turns the terminal's mouse reports on (call after TerminalScreen::init); true
    // when the terminal has them.
    bool init() override;
    bool present() override { return present_; }
    bool has_wheel() override { return wheel_; }
    // Turns the reports off again.
    void shutdown() override;
    // The terminal draws its own pointer: nothing to show or hide.
    void show() override {}
    void hide() override {}
    // Takes the oldest waiting report, so that every press, release and wheel turn is
    // seen by a call of its own, even when a whole double click arrived in one read:
    // the cell and buttons after it, the wheel movement since the last call. With
    // nothing waiting, the state of the last report.
    void state(MouseState& out) override;
    // The left presses among the reports taken since the last call. With none, the
    // reports up to a waiting left press are taken, so that a program polling for a
    // second click finds it even when it came in one read with the first.
    int16_t left_presses() override;

private:
    void take(const MouseReport& report) noexcept;

    TerminalInput& input_;
    bool present_ = false;
    bool wheel_ = false;
    MouseState last_;
    int16_t wheel_moved_ = 0;
    int16_t left_presses_ = 0;
};
