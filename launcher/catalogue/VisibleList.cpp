#include "launcher/catalogue/VisibleList.h"

#include <cstdlib>

void VisibleList::init() noexcept {
    items = nullptr;
    capacity = 0;
    cursor.count = 0;
    cursor.current = 0;
    cursor.top = 0;
    cursor.page = 1;
}

void VisibleList::free() noexcept {
    std::free(items);
    items = nullptr;
    capacity = 0;
}

bool VisibleList::reserve(int16_t n) noexcept {
    if (n <= capacity) return true;
    void* grown = std::realloc(items, sizeof(int16_t) * static_cast<size_t>(n));
    if (grown == nullptr) return false;
    items = static_cast<int16_t*>(grown);
    capacity = n;
    return true;
}

int16_t VisibleList::current_game() const noexcept {
    if (cursor.count <= 0) return -1;
    return items[cursor.current];
}

bool VisibleList::select_game(int16_t index) noexcept {
    for (int16_t position = 0; position < cursor.count; ++position) {
        if (items[position] == index) {
            cursor.current = position;
            return true;
        }
    }
    return false;
}

void VisibleList::center_current() noexcept {
    cursor.top = static_cast<int16_t>(cursor.current - cursor.page / 2);
    cursor.fill_page();
}
