#include "foundation/linux/terminal/TerminalGlyphs.h"

#include "foundation/Text.h"

namespace {
// A PC shows the control bytes as symbols, not as controls.
constexpr uint16_t CONTROL_GLYPHS[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};
constexpr uint16_t HOUSE = 0x2302;  // 0x7F
}  // namespace

uint32_t cp437_glyph(uint8_t byte) noexcept {
    if (byte < 0x20) return CONTROL_GLYPHS[byte];
    if (byte == 0x7F) return HOUSE;
    return codepage_code_point(byte);
}
