// What the terminal sends, as PC BIOS key codes (see foundation/KeyCodes.h).
#pragma once
#include <cstdint>

struct TerminalKey {
    uint16_t code = 0;   // 0: nothing to deliver (the input is dropped)
    bool shift = false;  // a Shift key was held, as the BIOS shift flags would say
};

// A character typed on the terminal (a Unicode code point): ASCII with its key's scan
// code, Ctrl+letter as 1-26 with the letter's scan code, 0x7F as Backspace; other
// characters as their code page 437 byte with scan code 0 when the code page has
// them, otherwise nothing.
TerminalKey key_of_character(uint32_t code_point) noexcept;

// Teaches the terminal library the keys its terminal description lacks (the
// xterm-style sequences terminals commonly send) and finds the numbers of the
// extended keys (Ctrl+PgUp, ...). Call once the terminal is set up.
void learn_terminal_keys() noexcept;

// A key the terminal library decoded (its key number), or nothing for keys a PC
// keyboard has no code for.
TerminalKey key_of_keycode(int keycode) noexcept;
