// The keyboard of a terminal as BIOS key codes, read from the shared input stream.
#pragma once
#include "foundation/Keyboard.h"
#include "foundation/linux/terminal/TerminalInput.h"

class TerminalKeyboard final : public Keyboard {
public:
    explicit TerminalKeyboard(TerminalInput& input) noexcept : input_(input) {}

    void init() override {}
    void shutdown() override {}
    // Both also work while the terminal is not set up (before TerminalScreen::init,
    // after shutdown): they read standard input then, a terminal's keys raw and
    // without echo. When standard input has ended (or is no terminal and empty),
    // read_key returns Esc, so that a program reading keys comes to an end.
    bool key_ready() override;
    uint16_t read_key() override;
    // Whether Shift was held for the key read last (Shift+PgUp, Shift+F7, ...).
    bool shift_down() override { return shift_; }

private:
    TerminalInput& input_;
    bool shift_ = false;
};
