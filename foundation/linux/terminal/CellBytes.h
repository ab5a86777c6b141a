// The bytes that show screen cells on this terminal, made from its terminfo strings:
// cursor addressing, the colour and attribute changes between neighbouring cells, and
// each character in UTF-8. The screen collects a flush's bytes here and sends them in
// one write. Each string is worked out once (a colour the first time a cell needs it,
// a cursor place the first time it is moved to), so a flush costs little more than
// copying its bytes.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Screen.h"
#include "foundation/linux/terminal/TerminalColours.h"

// What the bytes are made of, without padding delays. Parameterised strings are kept
// as terminfo formats; an empty string is a capability the terminal does not have.
struct TerminalStrings {
    std::string cursor_address;  // cup
    std::string attributes_off;  // sgr0
    std::string bold;
    std::string reverse;                 // rev
    std::string clear_screen;            // clear
    std::string foreground;              // setaf, or setf (PC colour order) when it has no setaf
    std::string background;              // setab, or setb
    bool pc_colour_order = false;        // foreground and background are setf and setb
    bool background_erase = false;       // bce: a clear fills with the current background
    bool last_cell_scrolls = false;      // am without xenl: the bottom-right cell scrolls
    bool moves_lose_attributes = false;  // no msgr: attributes off before a move
};

// The strings of the terminal the library has set up (call after newterm).
TerminalStrings terminal_strings() noexcept;

// Formats a terminfo string with one or two numbers (tiparm), without padding.
using FormatFunction = std::string (*)(const std::string& format, int first, int second);
std::string format_with_terminfo(const std::string& format, int first, int second);

class CellBytes {
public:
    // Longer cursor addressing strings are formatted at each move.
    static constexpr size_t PLACE_BYTES = 15;

    // The strings of the terminal, its palette and its size (rows, columns).
    CellBytes(TerminalStrings strings, Palette palette,
              FormatFunction format = format_with_terminfo);

    void set_size(int rows, int columns) noexcept {
        rows_ = rows;
        columns_ = columns;
    }

    // Nothing is known of the terminal's cursor and attributes any more (something
    // else wrote to it).
    void forget() noexcept;
    // Attributes off, when these bytes may have set any since the terminal was last
    // forgotten: the terminal as the library left it.
    void attributes_off();
    // Clears the terminal to blank cells of this colour; false when it cannot (then
    // every cell has to be painted).
    bool clear(const CellColour& colour);

    // Paints the cells of one row from `column` on, starting with a cursor move unless
    // the cursor is there already.
    void paint(int row, int column, const uint16_t* cells, int count, const CellColour* colours);
    // Moves the cursor there (for a visible cursor at the end of a flush).
    void move_to(int row, int column);

    const char* bytes() const noexcept { return buffer_.get(); }
    size_t size() const noexcept { return used_; }
    void take_bytes() noexcept { used_ = 0; }

private:
    void make_room(size_t more);
    void append(const char* text, size_t size);
    void append(const std::string& text) { append(text.data(), text.size()); }
    void reset_attributes();
    int cells_that_fit(int row, int column, int count) const noexcept;
    void set_colour(const CellColour& colour);
    void set_attributes(bool bold, bool reverse);
    void append_colour(bool foreground, int16_t number);

    TerminalStrings strings_;
    Palette palette_;
    FormatFunction format_;
    int rows_ = SCREEN_ROWS;
    int columns_ = SCREEN_COLUMNS;
    // The bytes so far: used_ of capacity_, which only grows.
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t used_ = 0;
    // The terminal's state after the bytes so far; -1 where unknown.
    int row_ = -1;
    int column_ = -1;
    bool attributes_known_ = false;
    bool attributes_set_ = false;
    bool bold_ = false;
    bool reverse_ = false;
    int16_t foreground_ = -1;
    int16_t background_ = -1;
    int attribute_ = -1;  // the cell attribute these are set for
    // Formatted strings, made the first time they are needed. The cursor places are
    // left unwritten until then, so that the memory of the few a screen uses is all
    // it takes.
    struct Place {
        uint8_t size;
        char bytes[PLACE_BYTES];
    };
    std::array<Place, SCREEN_CELLS> places_;
    std::bitset<SCREEN_CELLS> placed_;
    std::array<std::string, 16> foregrounds_;
    std::array<std::string, 16> backgrounds_;
    std::array<std::array<char, 4>, 0x100> utf8_{};
};
