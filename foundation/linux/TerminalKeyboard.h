// The keyboard of a terminal as BIOS key codes, read from the shared input stream.
#pragma once
#include "foundation/Keyboard.h"
#include "foundation/linux/TerminalInput.h"

class TerminalKeyboard final : public Keyboard {
public:
    explicit TerminalKeyboard(TerminalInput& input) noexcept : input_(input) {}

    void init() override {}
    void shutdown() override {}
    bool key_ready() override;
    // Waits for a key while the terminal is set up; without a set-up terminal (before
    // TerminalScreen::init, after shutdown) there is none to wait for and it returns
    // Esc, so that a program reading keys comes to an end.
    uint16_t read_key() override;
    // Whether Shift was held for the key read last (Shift+PgUp, Shift+F7, ...).
    bool shift_down() override { return shift_; }

private:
    TerminalInput& input_;
    bool shift_ = false;
};
