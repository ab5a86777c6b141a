// PC text attributes in terms of a terminal's colours. Pure: the screen asks the
// terminal how many colours and colour pairs it has and initialises the pairs this
// table names.
#pragma once
#include <cstdint>

enum class Palette : uint8_t {
    MONO,         // no colours: bold for bright text, reverse for a coloured background
    EIGHT_TIGHT,  // 8 colours and only 64 pairs: light grey on black uses pair 0
    EIGHT,        // 8 colours, bright foregrounds as bold
    SIXTEEN,      // 16 or more colours: bright foregrounds as colours 8-15
};

struct CellColour {
    int16_t pair = 0;        // colour pair number, 0 = the terminal's default pair
    int16_t foreground = 0;  // terminal colour numbers (ANSI order) of that pair
    int16_t background = 0;
    bool bold = false;
    bool reverse = false;
};

Palette palette_for(int colours, int pairs) noexcept;

// The colour of a cell of this attribute: low nibble foreground, bits 4-6 background
// (bit 7, blink, is not shown).
CellColour cell_colour(uint8_t attribute, Palette palette) noexcept;

// The highest pair number cell_colour uses with this palette.
int16_t last_pair(Palette palette) noexcept;

// A PC colour number (1 blue, 4 red) as a terminal colour number (1 red, 4 blue);
// bit 3, the bright bit, is kept.
constexpr int16_t terminal_colour(uint8_t pc_colour) {
    return static_cast<int16_t>((pc_colour & 0x0A) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2);
}
