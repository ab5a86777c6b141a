// An 80x25 text screen of code page 437 cells with PC attributes. A cell is
// addressed by row * 80 + column; its value is attribute * 256 + character.
#pragma once
#include <cstdint>

constexpr int16_t SCREEN_COLUMNS = 80;
constexpr int16_t SCREEN_ROWS = 25;
constexpr int16_t SCREEN_CELLS = SCREEN_COLUMNS * SCREEN_ROWS;

class Screen {
public:
    virtual ~Screen() = default;
    // Takes the display and clears it.
    virtual void init() = 0;
    // Gives the display back as it was before init.
    virtual void shutdown() = 0;
    // Stores a cell; an index outside 0..1999 is ignored.
    virtual void put(int16_t index, uint8_t character, uint8_t attribute) = 0;
    // The last value put into the cell (callers pass 0..1999).
    virtual uint16_t get(int16_t index) = 0;
    // Shows what was put since the last flush; called after a whole screen is drawn.
    virtual void flush() = 0;
    virtual void hide_cursor() = 0;
    // Shows the cursor at that cell.
    virtual void set_cursor(int16_t row, int16_t column) = 0;
};
