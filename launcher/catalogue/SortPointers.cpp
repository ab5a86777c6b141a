#include "launcher/catalogue/SortPointers.h"

namespace {

constexpr int16_t gaps[] = {701, 301, 132, 57, 23, 10, 4, 1};

}  // namespace

void sort_pointers(const char** array, int16_t n, TextCompare compare) noexcept {
    for (int16_t gap : gaps) {
        if (gap >= n) continue;
        for (int16_t i = gap; i < n; ++i) {
            const char* v = array[i];
            int16_t j = i;
            while (j >= gap && compare(array[j - gap], v) > 0) {
                array[j] = array[j - gap];
                j = static_cast<int16_t>(j - gap);
            }
            array[j] = v;
        }
    }
}
