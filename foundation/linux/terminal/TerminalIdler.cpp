#include "foundation/linux/terminal/TerminalIdler.h"

#include <time.h>

namespace {
constexpr int TICK_MS = 55;
}

void TerminalIdler::idle() {
    if (input_.anything_waiting()) return;
    if (input_.active()) {
        input_.pump(TICK_MS);
        return;
    }
    const timespec tick{0, TICK_MS * 1000000L};
    nanosleep(&tick, nullptr);
}
