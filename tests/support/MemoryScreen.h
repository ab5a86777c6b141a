// An in-memory 80x25 screen for tests, and dumps of it as text rows and attributes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Screen.h"

class MemoryScreen final : public Screen {
public:
    MemoryScreen() { cells_.fill(0x0720); }
    void init() override {
        cells_.fill(0x0720);
        ++inits;
    }
    void shutdown() override { ++shutdowns; }
    void put(int16_t index, uint8_t character, uint8_t attribute) override {
        if (index >= 0 && index < SCREEN_CELLS)
            cells_[index] = static_cast<uint16_t>(attribute << 8 | character);
    }
    uint16_t get(int16_t index) override { return cells_[index]; }
    void flush() override { ++flushes; }
    void hide_cursor() override { cursor_visible = false; }
    void set_cursor(int16_t row, int16_t column) override {
        cursor_visible = true;
        cursor_row = row;
        cursor_column = column;
    }

    uint8_t char_at(int16_t row, int16_t column) const { return cells_[row * 80 + column] & 0xFF; }
    uint8_t attr_at(int16_t row, int16_t column) const { return cells_[row * 80 + column] >> 8; }

    int inits = 0, shutdowns = 0, flushes = 0;
    bool cursor_visible = true;
    int16_t cursor_row = 0, cursor_column = 0;

private:
    std::array<uint16_t, SCREEN_CELLS> cells_;
};

// Characters of one row (80 bytes, code page 437 as they stand), or of columns
// [from, to) of that row.
std::string screen_row(const MemoryScreen& screen, int16_t row, int16_t from = 0, int16_t to = 80);

// The same row with trailing spaces removed and code page 437 shown as UTF-8, for
// readable comparisons.
std::string screen_text(const MemoryScreen& screen, int16_t row);

// Attributes of one row as two hex digits a cell.
std::string screen_attrs(const MemoryScreen& screen, int16_t row);

// The whole screen: 25 lines of screen_text, each ended by '\n'.
std::string screen_dump(const MemoryScreen& screen);

// The whole screen with attributes: for each row, the text line and then a line of
// one letter per cell naming its attribute run (legend at the end), for golden files.
std::string screen_dump_with_attributes(const MemoryScreen& screen);
