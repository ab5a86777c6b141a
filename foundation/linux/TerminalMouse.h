// The terminal's mouse reporting as a mouse driver: text cells, two buttons and the
// wheel, read from the shared input stream.
#pragma once
#include "foundation/Mouse.h"
#include "foundation/linux/TerminalInput.h"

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
    // Takes the waiting reports up to and including the next press or wheel turn, so
    // that every press and every turn is seen by some call, even when a press and its
    // release arrived together: the cell and buttons after them, the wheel movement of
    // that turn. With nothing waiting, the state of the last report and no movement.
    void state(MouseState& out) override;
    int16_t left_presses() override;

private:
    TerminalInput& input_;
    bool present_ = false;
    bool wheel_ = false;
    MouseState last_;
};
