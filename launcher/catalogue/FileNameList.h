// The file names of one game folder, in the order added, with a display order
// sortable by name. order points into names, so the list is not copyable.
#pragma once
#include <cstdint>

struct FileNameList {
    static constexpr int16_t MAX_NAMES = 600;
    static constexpr int16_t NAME_SIZE = 13;

    char names[MAX_NAMES][NAME_SIZE] = {};
    const char* order[MAX_NAMES] = {};
    int16_t count = 0;

    FileNameList() = default;
    FileNameList(const FileNameList&) = delete;
    FileNameList& operator=(const FileNameList&) = delete;

    void clear() noexcept;
    // Copies the 13 bytes of name (byte 12 forced to NUL); false when 600 are held.
    bool add_name(const char* name) noexcept;
    // Display order by name, letters without case.
    void sort_names() noexcept;
};
