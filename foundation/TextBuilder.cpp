/*
 * Both adders append at length_ and return the builder, so calls chain; one byte stays reserved
 * for the NUL.
 */
#include "foundation/TextBuilder.h"

#include "foundation/Text.h"

TextBuilder& TextBuilder::add(const char* text) noexcept {
    while (*text != '\0' && length_ < size_ - 1) out_[length_++] = *text++;
    out_[length_] = '\0';
    return *this;
}

TextBuilder& TextBuilder::add_number(uint16_t value) noexcept {
    char digits[6];
    format_unsigned(digits, value);
    return add(digits);
}
