// The entries of a picker: text pointers, and for the recently played picker the
// record index behind each of the first ten. Copies made by add_copy live in the
// list's own text area, so the list is not copyable.
#pragma once
#include <cstdint>

struct ValueList {
    static constexpr int16_t MAX_ENTRIES = 250;
    static constexpr int16_t TEXT_AREA_SIZE = 6000;
    static constexpr int16_t COPY_LIMIT = 24;

    const char* entries[MAX_ENTRIES] = {};
    int16_t count = 0;
    int16_t game_indices[10] = {};
    char text_area[TEXT_AREA_SIZE] = {};
    char* next_free = text_area;

    ValueList() = default;
    ValueList(const ValueList&) = delete;
    ValueList& operator=(const ValueList&) = delete;

    void reset() noexcept;
    // Appends text itself (not copied; it must outlive the list); ignored when full.
    void add_pointer(const char* text) noexcept;
    // Appends a copy of at most 24 characters; ignored when the list is full or
    // fewer than 25 bytes of the text area are free.
    void add_copy(const char* text) noexcept;
    // First position from start on whose entry equals text (ignoring case), or -1.
    int16_t find_from(const char* text, int16_t start) const noexcept;
};
