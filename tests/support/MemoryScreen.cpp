/*
 * Turns the cells of a MemoryScreen into strings that a test can compare: raw bytes, readable
 * UTF-8, hex attributes and dumps of the whole screen. Both dumps build on screen_text, so they
 * trim and translate a row in the same way. Rows and columns go unchecked to char_at and attr_at,
 * so callers must keep them on the screen.
 */
#include "tests/support/MemoryScreen.h"

#include <cstdio>
#include <map>

#include "foundation/Text.h"

std::string screen_row(const MemoryScreen& screen, int16_t row, int16_t from, int16_t to) {
    std::string out;
    for (int16_t c = from; c < to; ++c) out += static_cast<char>(screen.char_at(row, c));
    return out;
}

namespace {
// Glyphs for the control bytes 0x00-0x1F and 0x7F, as a PC shows them.
const char16_t LOW_GLYPHS[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Writes one to three bytes, enough for code points up to 0xFFFF. U+263A, for example, becomes E2
// 98 BA.
void append_utf8(std::string& out, uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}
}  // namespace

std::string screen_text(const MemoryScreen& screen, int16_t row) {
    // Only byte 0x20 is trimmed. A trailing 0x00 stops the scan, although it too is shown as a
    // space.
    int16_t end = 80;
    while (end > 0 && screen.char_at(row, end - 1) == ' ') --end;
    std::string out;
    for (int16_t c = 0; c < end; ++c) {
        uint8_t ch = screen.char_at(row, c);
        uint32_t u = ch < 0x20 ? LOW_GLYPHS[ch] : ch == 0x7F ? 0x2302 : codepage_code_point(ch);
        append_utf8(out, u);
    }
    return out;
}

std::string screen_attrs(const MemoryScreen& screen, int16_t row) {
    std::string out;
    char hex[3];
    for (int16_t c = 0; c < 80; ++c) {
        std::snprintf(hex, sizeof hex, "%02X", screen.attr_at(row, c));
        out += hex;
    }
    return out;
}

std::string screen_dump(const MemoryScreen& screen) {
    std::string out;
    for (int16_t r = 0; r < SCREEN_ROWS; ++r) out += screen_text(screen, r) + "\n";
    return out;
}

std::string screen_dump_with_attributes(const MemoryScreen& screen) {
    std::map<uint8_t, char> letters;
    std::string out;
    for (int16_t r = 0; r < SCREEN_ROWS; ++r) {
        out += screen_text(screen, r) + "\n";
        std::string attrs;
        for (int16_t c = 0; c < 80; ++c) {
            uint8_t a = screen.attr_at(r, c);
            auto it = letters.find(a);
            // Letters are given in order of first appearance and start again at 'a' after 26
            // different attributes.
            if (it == letters.end())
                it = letters.emplace(a, static_cast<char>('a' + letters.size() % 26)).first;
            attrs += it->second;
        }
        out += attrs + "\n";
    }
    // The map is ordered by attribute, not by letter: if 1F was met first and 07 second, the
    // legend reads b=07, then a=1F.
    for (const auto& [attr, letter] : letters) {
        char line[16];
        std::snprintf(line, sizeof line, "%c=%02X\n", letter, attr);
        out += line;
    }
    return out;
}
