// The one Shell sort of the catalogue (gaps 701, 301, 132, 57, 23, 10, 4, 1), for the
// game table's order array and for arrays of text pointers.
#pragma once
#include <cstdint>

inline constexpr int16_t SHELL_SORT_GAPS[] = {701, 301, 132, 57, 23, 10, 4, 1};

// Sorts the n items of array in place; greater(a, b) is true when a belongs behind b.
template <typename Item, typename Greater>
void shell_sort(Item* array, int16_t n, Greater greater) noexcept {
    for (int16_t gap : SHELL_SORT_GAPS) {
        if (gap >= n) continue;
        for (int16_t i = gap; i < n; ++i) {
            Item v = array[i];
            int16_t j = i;
            while (j >= gap && greater(array[j - gap], v)) {
                array[j] = array[j - gap];
                j = static_cast<int16_t>(j - gap);
            }
            array[j] = v;
        }
    }
}

using TextCompare = int16_t (*)(const char* a, const char* b);

// shell_sort of text pointers with the caller's comparison: negative, 0 or positive.
void sort_pointers(const char** array, int16_t n, TextCompare compare) noexcept;
