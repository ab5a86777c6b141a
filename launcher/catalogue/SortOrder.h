// The four orders of the game list. Kept as one byte in the view settings.
#pragma once
#include <cstdint>

enum SortOrder : uint8_t {
    SORT_TITLE = 0,
    SORT_YEAR = 1,
    SORT_GENRE = 2,
    SORT_MOST_PLAYED = 3,
};
constexpr uint8_t SORT_ORDER_COUNT = 4;
