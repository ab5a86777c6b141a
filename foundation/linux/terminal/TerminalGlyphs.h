// What each code page 437 byte looks like on a Unicode terminal.
#pragma once
#include <cstdint>

// The Unicode code point shown for a code page 437 byte: the PC display symbols for
// the control bytes 0x00-0x1F and 0x7F (0x00 blank), ASCII as itself, the IBM
// mapping above 0x7F.
uint32_t cp437_glyph(uint8_t byte) noexcept;
