// The terminal bell.
#pragma once
#include "foundation/Bell.h"
#include "foundation/linux/terminal/TerminalInput.h"

class TerminalBell final : public Bell {
public:
    explicit TerminalBell(const TerminalInput& input) noexcept : input_(input) {}
    // Through the terminal library while the screen is set up (which knows the
    // terminal's bell), else BEL on standard output.
    void beep() override;

private:
    const TerminalInput& input_;
};
