#include "foundation/MetadataSchema.h"

#include <cstring>

#include "foundation/Text.h"

int16_t metadata_key_of(const IniLine& line) noexcept {
    for (int16_t key = 0; key < META_KEY_COUNT; ++key)
        if (key_is(line, METADATA_KEYS[key].name)) return key;
    return -1;
}

int16_t copy_first_line(char* out, int16_t limit, const char* text, int16_t length) noexcept {
    int16_t stored = 0;
    for (int16_t i = 0; i < length && !is_line_end(text[i]); ++i) {
        char c = text[i] == '\t' ? ' ' : text[i];
        if (c == ' ' && stored == 0) continue;
        if (stored == limit) break;
        out[stored++] = c;
    }
    while (stored > 0 && out[stored - 1] == ' ') --stored;
    out[stored] = '\0';
    return stored;
}

int16_t append_description_line(char* out, int16_t used, const char* value,
                                int16_t length) noexcept {
    const int16_t limit = metadata_limit(META_DESCRIPTION);
    if (used > 0 && used < limit) out[used++] = '\n';
    for (int16_t i = 0; i < length && used < limit;) {
        // The text up to the next backslash is copied in one go.
        const void* slash = std::memchr(value + i, '\\', static_cast<size_t>(length - i));
        int16_t run = static_cast<int16_t>(
            (slash != nullptr ? static_cast<const char*>(slash) - value : length) - i);
        if (run > limit - used) run = static_cast<int16_t>(limit - used);
        if (run > 0) {
            std::memcpy(out + used, value + i, static_cast<size_t>(run));
            used = static_cast<int16_t>(used + run);
            i = static_cast<int16_t>(i + run);
            continue;
        }
        char c = '\\';
        if (i + 1 < length) {
            char next = value[i + 1];
            if (next == '\\') {
                ++i;
            } else if (next == 'n' || next == 'N') {
                c = '\n';
                ++i;
            }
        }
        out[used++] = c;
        ++i;
    }
    return used;
}
