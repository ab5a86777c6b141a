/*
 * Byte-level helpers for NUL-terminated text: comparing without case, stepping over blanks,
 * writing decimals and testing how a name ends or a text begins. They keep no state, and the
 * pointers they return lead into the caller's own text.
 */
#include "foundation/Text.h"

#include <cstring>

int16_t compare_nocase(const char* a, const char* b) noexcept {
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(upper_ascii(*a));
        const auto cb = static_cast<unsigned char>(upper_ascii(*b));
        // Compared unsigned, bytes from 0x80 up sort after ASCII.
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

const char* skip_blanks(const char* s) noexcept {
    while (is_blank(*s)) ++s;
    return s;
}

const char* trim_end(const char* begin, const char* end) noexcept {
    while (end != begin && is_blank(end[-1])) --end;
    return end;
}

char* format_unsigned(char* dest, uint16_t value) noexcept {
    char digits[5];
    int count = 0;
    // Runs at least once, so 0 gives "0". 120 is stored as '0', '2', '1' and copied out backwards.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value = static_cast<uint16_t>(value / 10);
    } while (value != 0);
    while (count > 0) *dest++ = digits[--count];
    *dest = '\0';
    return dest;
}

bool is_program_file(const char* name) noexcept {
    static constexpr const char* PROGRAM_EXTENSIONS[] = {"COM", "EXE", "BAT"};
    const char* dot = std::strrchr(name, '.');
    // The dot counts too, so exactly three characters must follow it.
    if (dot == nullptr || std::strlen(dot) != 4) return false;
    for (const char* extension : PROGRAM_EXTENSIONS)
        if (compare_nocase(dot + 1, extension) == 0) return true;
    return false;
}

const char* skip_utf8_bom(const char* s) noexcept {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    // A shorter string stops the test at its NUL, before anything behind it is read.
    return (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) ? s + 3 : s;
}
