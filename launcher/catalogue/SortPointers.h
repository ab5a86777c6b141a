// Shell sort of an array of text pointers (gaps 701, 301, 132, 57, 23, 10, 4, 1)
// with the caller's comparison: negative, 0 or positive.
#pragma once
#include <cstdint>

using TextCompare = int16_t (*)(const char* a, const char* b);

void sort_pointers(const char** array, int16_t n, TextCompare compare) noexcept;
