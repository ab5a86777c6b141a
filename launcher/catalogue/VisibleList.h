// The record indices the game list shows, in display order, with the list's
// cursor. The items array is heap memory owned by the list: call free at the end.
#pragma once
#include <cstdint>

#include "foundation/ListCursor.h"

struct VisibleList {
    int16_t* items = nullptr;
    ListCursor cursor;
    int16_t capacity = 0;

    // Items null, capacity 0, cursor reset.
    void init() noexcept;
    void free() noexcept;
    // Grows items to n entries, contents kept; false (nothing changes) when the
    // allocation fails.
    bool reserve(int16_t n) noexcept;
    // The selected record index, -1 when the list is empty.
    int16_t current_game() const noexcept;
    // Selects the first position holding index; false (nothing changes) when none.
    bool select_game(int16_t index) noexcept;
    // top = current - page / 2, but no row of the page empty while games are hidden
    // above it: at most count - page, and not below 0.
    void center_current() noexcept;
};
