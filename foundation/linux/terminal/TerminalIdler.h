// Waits for the terminal's input without using the processor meanwhile: once the
// screen has started the terminal, until input arrives (a key, a mouse report or a
// resize; no timer wakes it), before that for one clock tick.
#pragma once
#include "foundation/Idler.h"
#include "foundation/linux/terminal/TerminalInput.h"

class TerminalIdler final : public Idler {
public:
    explicit TerminalIdler(TerminalInput& input) noexcept : input_(input) {}
    // Returns at once when a key or mouse report waits.
    void idle() override;

private:
    TerminalInput& input_;
};
