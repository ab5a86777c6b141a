#include "foundation/linux/terminal/TerminalIdler.h"

#include <time.h>

namespace {
constexpr int TICK_MS = 55;
}

void TerminalIdler::idle() {
    if (input_.anything_waiting()) return;
    if (input_.active()) {
        // Keys, mouse reports and resizes all come through the terminal, so nothing
        // but its input can end the wait: no wake-ups while the program waits.
        input_.pump(-1);
        return;
    }
    const timespec tick{0, TICK_MS * 1000000L};
    nanosleep(&tick, nullptr);
}
