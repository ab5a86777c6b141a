// Drawing on a Screen: cells by index (row * 80 + column), text clipped to a width,
// runs of blanks, double-line frames and the status line markup. Every writing
// operation returns the index after the last cell it wrote.
#pragma once
#include <cstdint>

#include "foundation/Palette.h"
#include "foundation/Screen.h"

namespace frame {
constexpr uint8_t TOP_LEFT = 0xC9, HORIZONTAL = 0xCD, TOP_RIGHT = 0xBB, VERTICAL = 0xBA;
constexpr uint8_t BOTTOM_LEFT = 0xC8, BOTTOM_RIGHT = 0xBC;
constexpr uint8_t JOIN_LEFT = 0xC7, SINGLE = 0xC4, JOIN_RIGHT = 0xB6;
}  // namespace frame

class Canvas {
public:
    explicit Canvas(Screen* screen) noexcept : screen_(screen) {}

    static int16_t cell_index(int16_t row, int16_t column) noexcept { return row * 80 + column; }
    int16_t put(int16_t index, uint8_t character, uint8_t attribute) noexcept;
    // Up to max characters of text, stopping at its NUL; pads nothing.
    int16_t put_text(int16_t index, const char* text, int16_t max, uint8_t attribute) noexcept;
    int16_t put_text_at(int16_t row, int16_t column, const char* text, int16_t max,
                        uint8_t attribute) noexcept;
    int16_t put_number(int16_t index, uint16_t value, uint8_t attribute) noexcept;
    // Spaces from `from` up to but not including `to`; returns to, or from when from >= to.
    int16_t fill_blank(int16_t from, int16_t to, uint8_t attribute) noexcept;
    void hline(int16_t row, int16_t left, int16_t right, uint8_t left_char, uint8_t middle_char,
               uint8_t right_char, uint8_t attribute) noexcept;
    void box(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attribute) noexcept;
    void separator(int16_t row, int16_t left, int16_t right, uint8_t attribute) noexcept;
    // A space, the text (at most max characters), a space.
    int16_t put_padded(int16_t row, int16_t column, const char* text, int16_t max,
                       uint8_t attribute) noexcept;
    // Status line text: starts in attr::STATUS, each '~' toggles to attr::STATUS_KEY and back.
    int16_t put_markup(int16_t index, const char* text) noexcept;
    void flush() noexcept;
    Screen* screen() const noexcept { return screen_; }

private:
    Screen* screen_;
};
