#include "foundation/linux/TerminalKeys.h"

#include "foundation/KeyCodes.h"
#include "foundation/Text.h"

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
