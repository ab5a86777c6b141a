#include "foundation/ListCursor.h"

void ListCursor::reset() noexcept {
    count = 0;
    current = 0;
    top = 0;
    page = 1;
}

void ListCursor::set(int16_t new_current, int16_t new_top) noexcept {
    current = new_current;
    top = new_top;
}

void ListCursor::select(int16_t index) noexcept {
    current = index;
    scroll_to_current();
}

void ListCursor::clamp() noexcept {
    if (current >= count) current = static_cast<int16_t>(count - 1);
    if (current < 0) current = 0;
    scroll_to_current();
}

void ListCursor::scroll_to_current() noexcept {
    if (current < top) top = current;
    if (top + page <= current) top = static_cast<int16_t>(current - page + 1);
}

void ListCursor::fill_page() noexcept {
    const int32_t last_top = count - page;
    if (top > last_top) top = static_cast<int16_t>(last_top);
    if (top < 0) top = 0;
}
