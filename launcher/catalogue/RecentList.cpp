#include "launcher/catalogue/RecentList.h"

#include <cstring>

#include "foundation/Text.h"

void RecentList::note_played(const char* folder) noexcept {
    int16_t found = ENTRIES - 1;
    for (int16_t i = 0; i < ENTRIES - 1; ++i) {
        if (compare_nocase(entries[i], folder) == 0) {
            found = i;
            break;
        }
    }
    for (int16_t i = found; i > 0; --i) std::memcpy(entries[i], entries[i - 1], NAME_SIZE);
    std::memset(entries[0], 0, NAME_SIZE);
    std::memcpy(entries[0], folder, strnlen(folder, NAME_SIZE - 1));
}
