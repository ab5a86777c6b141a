// Waits for the terminal's input or one clock tick, whichever comes first, without
// using the processor meanwhile.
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
