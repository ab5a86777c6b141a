// Looks games up by folder name in logarithmic time, for loads that match many names
// against a large catalogue (thousands of ZALTO.STA records or favorites). It answers
// exactly as GameTable::find_folder does: among folders equal without case, the first
// one in the order array. Built from the table as it stands; build again after the
// table or its order changes.
#pragma once
#include <cstdint>

#include "launcher/catalogue/GameTable.h"

class FolderIndex {
public:
    explicit FolderIndex(const GameTable& games) noexcept : games_(&games) {}
    ~FolderIndex();
    FolderIndex(const FolderIndex&) = delete;
    FolderIndex& operator=(const FolderIndex&) = delete;

    // Sorts the games by folder name. When memory for that cannot be had, find falls
    // back to the table's own search, with the same answers.
    void build() noexcept;
    // Record index of the first game in order whose folder equals name without case;
    // -1 when none does.
    int16_t find(const char* name) const noexcept;

    struct Entry {
        const char* folder;
        int16_t position;  // in the order array
    };

private:
    const GameTable* games_;
    Entry* entries_ = nullptr;  // heap, owned: by folder without case, then by position
    int16_t count_ = 0;
};
