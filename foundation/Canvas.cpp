/*
 * Turns text, lines and boxes into single cell writes on a Screen. Each drawing call ends in put,
 * which passes one cell on and gives the next index, so calls can be chained along a row.
 * Positions are not checked against the screen size, so callers keep them in range. flush is
 * separate and comes after a complete picture has been drawn.
 */
#include "foundation/Canvas.h"

#include "foundation/Text.h"

namespace {
constexpr uint8_t BLANK = ' ';
constexpr uint8_t MARKUP_TOGGLE = '~';
// Holds the bits in which the two status attributes differ, so one XOR switches from either to the
// other.
constexpr uint8_t MARKUP_KEY_BIT = attr::STATUS ^ attr::STATUS_KEY;
}  // namespace

int16_t Canvas::put(int16_t index, uint8_t character, uint8_t attribute) noexcept {
    screen_->put(index, character, attribute);
    return static_cast<int16_t>(index + 1);
}

int16_t Canvas::put_text(int16_t index, const char* text, int16_t max, uint8_t attribute) noexcept {
    // The limit is tested before the character, so text needs no NUL within its first max
    // characters.
    for (int16_t written = 0; written < max && text[written] != '\0'; ++written)
        index = put(index, static_cast<uint8_t>(text[written]), attribute);
    return index;
}

int16_t Canvas::put_text_at(int16_t row, int16_t column, const char* text, int16_t max,
                            uint8_t attribute) noexcept {
    return put_text(cell_index(row, column), text, max, attribute);
}

int16_t Canvas::put_number(int16_t index, uint16_t value, uint8_t attribute) noexcept {
    // Room for the largest value, 65535, and its NUL.
    char digits[6];
    format_unsigned(digits, value);
    return put_text(index, digits, 6, attribute);
}

int16_t Canvas::fill_blank(int16_t from, int16_t to, uint8_t attribute) noexcept {
    while (from < to) from = put(from, BLANK, attribute);
    return from;
}

void Canvas::hline(int16_t row, int16_t left, int16_t right, uint8_t left_char, uint8_t middle_char,
                   uint8_t right_char, uint8_t attribute) noexcept {
    int16_t index = put(cell_index(row, left), left_char, attribute);
    // Both ends are inclusive: from 0 to 79 the middle character fills columns 1 to 78. right must
    // be greater than left, or the end character lands outside the range.
    for (int16_t column = left + 1; column < right; ++column)
        index = put(index, middle_char, attribute);
    put(index, right_char, attribute);
}

void Canvas::box(int16_t top, int16_t left, int16_t bottom, int16_t right,
                 uint8_t attribute) noexcept {
    hline(top, left, right, frame::TOP_LEFT, frame::HORIZONTAL, frame::TOP_RIGHT, attribute);
    // The rows between the borders are written with blanks, which erases whatever was inside the
    // box.
    for (int16_t row = top + 1; row < bottom; ++row)
        hline(row, left, right, frame::VERTICAL, BLANK, frame::VERTICAL, attribute);
    hline(bottom, left, right, frame::BOTTOM_LEFT, frame::HORIZONTAL, frame::BOTTOM_RIGHT,
          attribute);
}

void Canvas::separator(int16_t row, int16_t left, int16_t right, uint8_t attribute) noexcept {
    hline(row, left, right, frame::JOIN_LEFT, frame::SINGLE, frame::JOIN_RIGHT, attribute);
}

int16_t Canvas::put_padded(int16_t row, int16_t column, const char* text, int16_t max,
                           uint8_t attribute) noexcept {
    // The two blanks come on top of max, so up to max + 2 cells are written.
    int16_t index = put(cell_index(row, column), BLANK, attribute);
    index = put_text(index, text, max, attribute);
    return put(index, BLANK, attribute);
}

int16_t Canvas::put_markup(int16_t index, const char* text) noexcept {
    uint8_t attribute = attr::STATUS;
    for (; *text != '\0'; ++text) {
        const auto c = static_cast<uint8_t>(*text);
        // A toggle takes up no cell, so "~F2~ Save" fills seven. A tilde itself cannot be shown
        // this way, and an unpaired one leaves the rest of the text in the other attribute.
        if (c == MARKUP_TOGGLE)
            attribute ^= MARKUP_KEY_BIT;
        else
            index = put(index, c, attribute);
    }
    return index;
}

void Canvas::flush() noexcept { screen_->flush(); }
