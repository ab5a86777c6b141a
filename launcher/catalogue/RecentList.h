// The folder names of the ten games started last, most recent first. 130 bytes,
// kept byte for byte in the view settings.
#pragma once
#include <cstdint>

struct RecentList {
    static constexpr int16_t ENTRIES = 10;
    static constexpr int16_t NAME_SIZE = 13;

    char entries[ENTRIES][NAME_SIZE] = {};  // "" for an empty entry

    // Moves folder (found case-insensitively among entries 0 to 8) or a new entry
    // to the front; the entry at 9 drops off when folder is not among them.
    void note_played(const char* folder) noexcept;
};
