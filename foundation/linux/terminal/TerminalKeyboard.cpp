/*
 * Delivers keys from the shared input stream, pumping it while it is active and reading plain
 * standard input otherwise.
 */
#include "foundation/linux/terminal/TerminalKeyboard.h"

#include "foundation/KeyCodes.h"

bool TerminalKeyboard::key_ready() {
    if (!input_.key_waiting()) {
        if (input_.active())
            input_.pump(0);
        else
            input_.read_plain(0);
    }
    return input_.key_waiting();
}

uint16_t TerminalKeyboard::read_key() {
    // The queue is checked again after each pump or read, as one may bring no key.
    while (!input_.key_waiting()) {
        if (input_.active())
            input_.pump(-1);
        else if (!input_.read_plain(-1))
            return key::ESC;
    }
    const TerminalKey key = input_.take_key();
    shift_ = key.shift;
    return key.code;
}
