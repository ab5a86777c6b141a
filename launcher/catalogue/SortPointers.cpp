#include "launcher/catalogue/SortPointers.h"

void sort_pointers(const char** array, int16_t n, TextCompare compare) noexcept {
    shell_sort(array, n, [compare](const char* a, const char* b) { return compare(a, b) > 0; });
}
