/*
 * Takes keys from the shared input queue and pumps the terminal only while none waits.
 */
#include "foundation/linux/TerminalKeyboard.h"

#include "foundation/KeyCodes.h"

bool TerminalKeyboard::key_ready() {
    if (!input_.key_waiting()) input_.pump(0);
    return input_.key_waiting();
}

uint16_t TerminalKeyboard::read_key() {
    while (!input_.key_waiting()) {
        if (!input_.active()) return key::ESC;
        // Mouse input can end this wait without a key, hence the loop.
        input_.pump(-1);
    }
    const TerminalKey key = input_.take_key();
    shift_ = key.shift;
    return key.code;
}
