#include "launcher/catalogue/ValueList.h"

#include <cstring>

#include "foundation/Text.h"

void ValueList::reset() noexcept {
    count = 0;
    next_free = text_area;
}

void ValueList::add_pointer(const char* text) noexcept {
    if (count < MAX_ENTRIES) entries[count++] = text;
}

void ValueList::add_copy(const char* text) noexcept {
    if (count >= MAX_ENTRIES || text_area + TEXT_AREA_SIZE - next_free < COPY_LIMIT + 1) return;
    size_t length = strnlen(text, COPY_LIMIT);
    std::memcpy(next_free, text, length);
    next_free[length] = '\0';
    entries[count++] = next_free;
    next_free += length + 1;
}

int16_t ValueList::find_from(const char* text, int16_t start) const noexcept {
    for (int16_t i = start < 0 ? 0 : start; i < count; ++i) {
        if (compare_nocase(entries[i], text) == 0) return i;
    }
    return -1;
}
