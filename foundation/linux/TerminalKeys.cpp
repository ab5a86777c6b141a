#include "foundation/linux/TerminalKeys.h"

#include "foundation/KeyCodes.h"
#include "foundation/Text.h"

namespace {
// Alt+1..Alt+0, Alt+'-' and Alt+'=' have scan codes 0x78..0x83 on the BIOS.
constexpr uint8_t ALT_DIGIT_ROW_FIRST = 0x78;

uint8_t digit_row_index(uint32_t c) noexcept {
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '1');
    if (c == '0') return 9;
    if (c == '-') return 10;
    if (c == '=') return 11;
    return 0xFF;
}
}  // namespace

TerminalKey key_of_character(uint32_t code_point) noexcept {
    TerminalKey key;
    if (code_point < 0x80) {
        key.code = key::of_ascii(static_cast<uint8_t>(code_point));
        return key;
    }
    // Only the code page's own characters count: a stand-in such as 'A' for a
    // character it lacks would type something the user did not.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
        if (codepage_code_point(static_cast<unsigned char>(byte)) == code_point) key.code = static_cast<uint16_t>(byte);
    return key;
}

uint16_t alt_key(uint32_t code_point) noexcept {
    const uint8_t row = digit_row_index(code_point);
    if (row != 0xFF) return key::extended(static_cast<uint8_t>(ALT_DIGIT_ROW_FIRST + row));
    const bool letter = (code_point >= 'a' && code_point <= 'z') || (code_point >= 'A' && code_point <= 'Z');
    if (!letter) return 0;
    return key::extended(key::scan_of(key::of_ascii(static_cast<uint8_t>(code_point))));
}
