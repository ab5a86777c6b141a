// What the terminal sends, as PC BIOS key codes (see foundation/KeyCodes.h).
#pragma once
#include <cstddef>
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

// The xterm-style escape sequence that `bytes` starts with, from the table of
// sequences terminals commonly send: its length, with its key in `key`; 0 (and `key`
// untouched) when none starts there.
size_t sequence_key_at(const unsigned char* bytes, size_t count, TerminalKey& key) noexcept;

// The key at the start of what a terminal sent, read without its terminal
// description (before the screen is set up): an escape sequence of the table above,
// Esc alone, a UTF-8 character or a byte, as key_of_character gives them. Returns the
// bytes it took (at least 1 when count > 0); `key` gets code 0 for bytes that are no
// key (an unknown escape sequence, malformed UTF-8), which are dropped.
size_t plain_key_at(const unsigned char* bytes, size_t count, TerminalKey& key) noexcept;

// True when `bytes` end inside an escape sequence (a lone Esc counts), whose rest
// may still be on its way.
bool ends_inside_sequence(const unsigned char* bytes, size_t count) noexcept;
