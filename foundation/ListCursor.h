// Selection and scroll position of a list. Kept by select and clamp:
// top <= current < top + page.
#pragma once
#include <cstdint>

struct ListCursor {
    int16_t count = 0;
    int16_t current = 0;
    int16_t top = 0;
    int16_t page = 1;

    void reset() noexcept;
    void set_page(int16_t rows) noexcept { page = rows; }
    void set_count(int16_t n) noexcept { count = n; }
    void set(int16_t new_current, int16_t new_top) noexcept;
    void select(int16_t index) noexcept;
    void clamp() noexcept;
    void scroll_to_current() noexcept;
    // Leaves no row of the page empty while items are hidden above it: top at most
    // count - page, and not below 0. A current item that was shown stays shown.
    void fill_page() noexcept;
};
