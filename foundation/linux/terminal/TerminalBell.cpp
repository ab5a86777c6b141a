#include "foundation/linux/terminal/TerminalBell.h"

#include <unistd.h>

#include "foundation/linux/terminal/Curses.h"

void TerminalBell::beep() {
    if (input_.active()) {
        ::beep();
        return;
    }
    const char bel = '\a';
    if (::write(STDOUT_FILENO, &bel, 1) < 0) return;
}
