// The keyboard as the PC BIOS delivers it: 16-bit key codes, scan code in the high
// byte and character in the low byte (see KeyCodes.h).
#pragma once
#include <cstdint>

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual void init() = 0;
    virtual void shutdown() = 0;
    // True when a key waits; does not remove it.
    virtual bool key_ready() = 0;
    // Removes and returns the next key, waiting for one when none is waiting.
    virtual uint16_t read_key() = 0;
    // True while a Shift key is held (for the key read last, on a terminal).
    virtual bool shift_down() = 0;
};
