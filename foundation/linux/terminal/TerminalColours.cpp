#include "foundation/linux/terminal/TerminalColours.h"

namespace {
constexpr uint8_t LIGHT_GREY_ON_BLACK = 0x07;
}

Palette palette_for(int colours, int pairs) noexcept {
    if (colours >= 16 && pairs > 128) return Palette::SIXTEEN;
    if (colours >= 8 && pairs > 64) return Palette::EIGHT;
    if (colours >= 8 && pairs == 64) return Palette::EIGHT_TIGHT;
    return Palette::MONO;
}

CellColour cell_colour(uint8_t attribute, Palette palette) noexcept {
    const uint8_t fore = attribute & 0x0F;
    const uint8_t back = (attribute >> 4) & 0x07;
    CellColour colour;
    switch (palette) {
    case Palette::SIXTEEN:
        colour.pair = static_cast<int16_t>(back * 16 + fore + 1);
        colour.foreground = terminal_colour(fore);
        break;
    case Palette::EIGHT:
    case Palette::EIGHT_TIGHT: {
        const int16_t n = static_cast<int16_t>(back * 8 + (fore & 7));
        colour.pair = n + 1;
        // With 64 pairs the last would be out of range; pair 0 is light grey on black.
        if (palette == Palette::EIGHT_TIGHT && n >= LIGHT_GREY_ON_BLACK)
            colour.pair = n == LIGHT_GREY_ON_BLACK ? 0 : n;
        colour.foreground = terminal_colour(fore & 7);
        colour.bold = (fore & 8) != 0;
        break;
    }
    case Palette::MONO:
        colour.bold = (fore & 8) != 0;
        colour.reverse = back != 0;
        return colour;
    }
    colour.background = terminal_colour(back);
    return colour;
}

int16_t last_pair(Palette palette) noexcept {
    switch (palette) {
    case Palette::SIXTEEN: return 128;
    case Palette::EIGHT: return 64;
    case Palette::EIGHT_TIGHT: return 63;
    case Palette::MONO: return 0;
    }
    return 0;
}
