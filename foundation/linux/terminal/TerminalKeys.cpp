#include "foundation/linux/terminal/TerminalKeys.h"

#include "foundation/KeyCodes.h"
#include "foundation/Text.h"

namespace {
constexpr unsigned char ESC = 0x1B;
constexpr size_t LONGEST_SEQUENCE = 32;

bool is_parameter(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// How long the UTF-8 character of more than one byte that starts with `lead` is; 0 for
// a byte that starts none.
size_t utf8_length(unsigned char lead) noexcept {
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead < 0xF5 ? 4 : 0;
}

// The UTF-8 character of more than one byte at the start of `bytes`: its length, with its code
// point in `code_point`; 0 when the bytes are not one whole, well-formed character.
size_t utf8_at(const unsigned char* bytes, size_t count, uint32_t& code_point) noexcept {
    static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    const size_t length = utf8_length(bytes[0]);
    if (length == 0 || length > count) return 0;
    uint32_t value = bytes[0] & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        value = value << 6 | (bytes[i] & 0x3Fu);
    }
    if (value < SMALLEST[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    code_point = value;
    return length;
}

// Esc with more behind it: a sequence of the table, or the whole of an unknown one
// (dropped). Esc before anything else is a key of its own, as in the full-screen
// input: a terminal's Alt prefix is not taken as Alt.
size_t escape_at(const unsigned char* bytes, size_t count, TerminalKey& key) noexcept {
    const size_t known = sequence_key_at(bytes, count, key);
    if (known > 0) return known;
    if (count > 2 && bytes[1] == 'O') return 3;
    if (count > 2 && bytes[1] == '[') {
        size_t end = 2;
        while (end < count && is_parameter(bytes[end])) ++end;
        return end < count && is_final(bytes[end]) ? end + 1 : end;
    }
    key = key_of_character(ESC);
    return 1;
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
        if (codepage_code_point(static_cast<unsigned char>(byte)) == code_point)
            key.code = static_cast<uint16_t>(byte);
    return key;
}

size_t plain_key_at(const unsigned char* bytes, size_t count, TerminalKey& key) noexcept {
    key = TerminalKey{};
    if (count == 0) return 0;
    if (bytes[0] == ESC && count > 1) return escape_at(bytes, count, key);
    if (bytes[0] < 0x80) {
        key = key_of_character(bytes[0]);
        return 1;
    }
    uint32_t code_point = 0;
    const size_t length = utf8_at(bytes, count, code_point);
    if (length == 0) return 1;
    key = key_of_character(code_point);
    return length;
}

bool ends_inside_sequence(const unsigned char* bytes, size_t count) noexcept {
    for (size_t at = count; at > 0 && count - at < LONGEST_SEQUENCE;) {
        --at;
        if (bytes[at] != ESC) continue;
        if (at + 1 == count) return true;
        if (bytes[at + 1] == 'O') return at + 2 == count;
        if (bytes[at + 1] != '[') return false;
        for (size_t i = at + 2; i < count; ++i)
            if (!is_parameter(bytes[i])) return false;
        return true;
    }
    return false;
}
