// The catalogue: every GameRecord of the games root, the pool their text blocks
// come from, the order array of record indices in the current sort order, and the
// letters of each record that the search has asked for.
// Memory is taken in blocks (128 records, 16384 text bytes) on first use and kept
// across reset, so a rescan reuses it; records never move. The text pool adds blocks
// as long as games need them, so every game of a full table keeps its texts.
#pragma once
#include <cstdint>
#include <cstring>

#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/GameRecord.h"
#include "launcher/catalogue/SortOrder.h"

class GameTable {
public:
    static constexpr int16_t BLOCK_RECORDS = 128;
    static constexpr int16_t RECORD_BLOCKS = 125;
    static constexpr int16_t MAX_GAMES = BLOCK_RECORDS * RECORD_BLOCKS;  // 16000
    // Pool blocks the table has room for before its block list grows.
    static constexpr int16_t POOL_BLOCKS = 40;
    static constexpr uint16_t POOL_BLOCK_SIZE = 16384;

    GameTable() noexcept;
    ~GameTable();
    GameTable(const GameTable&) = delete;
    GameTable& operator=(const GameTable&) = delete;

    // Allocates record block 0, pool block 0 and 128 order entries; false when any
    // allocation fails ("Not enough memory.").
    bool init() noexcept;
    // Empties the table; every block is kept for reuse.
    void reset() noexcept;

    int16_t count() const noexcept { return count_; }
    // No range check: index must be 0 to count - 1. A record handed out for writing
    // (this, the appends) forgets its letters; readers use the const one.
    GameRecord* record_at(int16_t index) noexcept {
        forget_letters(static_cast<uint16_t>(index));
        return &record_blocks_[index / BLOCK_RECORDS][index % BLOCK_RECORDS];
    }
    const GameRecord* record_at(int16_t index) const noexcept {
        return &record_blocks_[index / BLOCK_RECORDS][index % BLOCK_RECORDS];
    }

    // The record's letters for the search: search_letters, or, when with_description
    // is false, possibly name_letters alone (without WITH_DESCRIPTION), as a search
    // that the title and folder answer reads no description. Worked out when first
    // asked for and kept until the record is handed out for writing again, so that no
    // letter set outlives a change of the texts; bit 63 may be set. Kept in an array of
    // their own (8 bytes a record, taken at the first question), as a search reads every
    // record's letters; without the memory for it every question works them out again.
    LetterSet letters_at(int16_t index, bool with_description = true) noexcept {
        if (index < letters_capacity_) {
            const LetterSet kept = letters_[index];
            if (kept != 0 && (!with_description || (kept & WITH_DESCRIPTION) != 0)) return kept;
        }
        return work_out_letters(index, with_description);
    }
    // Works out name_letters for every record that has no letters kept, in record
    // order: memory read in sequence, where a search in list order would read the
    // records scattered. A search calls it before it asks for letters; it costs
    // nothing while no record changed since.
    void work_out_name_letters() noexcept;
    // Whether every record has its name letters kept (work_out_name_letters has
    // nothing to do).
    bool name_letters_known() const noexcept { return names_known_ != 0; }
    // Starts fetching the kept letters of the record into the cache, for a search
    // that will ask for them a few records later.
    void prefetch_letters(int16_t index) const noexcept {
        if (index < letters_capacity_) __builtin_prefetch(&letters_[index]);
    }

    // Appends an all-zero record with this folder (13 bytes copied, byte 12 NUL);
    // its index, or -1 when the table is full (16000) or memory runs out.
    int16_t add_game(const char* folder) noexcept;
    // add_game for a folder name of known length (0 to 12 bytes, no NUL needed):
    // the new record, or null when add_game would give -1.
    GameRecord* append_game(const char* folder, int16_t length) noexcept;
    // add_game of a record whose folder the caller fills in: all zero bytes.
    GameRecord* append_blank() noexcept;

    // n bytes of the text pool (never freed alone), or null when n > 16384 or memory
    // runs out. A request that does not fit starts the next block.
    char* alloc_text(uint16_t n) noexcept {
        // Inline where the current block has room, as the index loading takes a text
        // block for thousands of records in a row.
        if (pool_capacity_ > 0 && pool_blocks_[pool_block_] != nullptr &&
            n <= POOL_BLOCK_SIZE - pool_used_) {
            char* text = pool_blocks_[pool_block_] + pool_used_;
            pool_used_ = static_cast<uint16_t>(pool_used_ + n);
            return text;
        }
        return alloc_text_in_new_block(n);
    }

    int16_t order_at(int16_t position) const noexcept { return order_[position]; }
    // Record index of the first record in order whose folder equals name
    // (case-insensitively); -1 when none does.
    int16_t find_folder(const char* name) const noexcept;

    // Shell sort of the whole order array by the given order; ties by title, then
    // folder, so every order is total. An order array already in that order, or the
    // one from before the last reset when it puts the refilled records in that order,
    // is kept without sorting again.
    void sort_games(SortOrder order) noexcept;
    // "title", "year", "genre" or "most played"; order must be 0 to 3.
    static const char* sort_name(SortOrder order) noexcept;

    // For inspection by tests and benchmarks.
    int16_t order_capacity() const noexcept { return order_capacity_; }
    int16_t pool_block_index() const noexcept { return pool_block_; }
    uint16_t pool_used() const noexcept { return pool_used_; }
    const void* record_block(int16_t block) const noexcept { return record_blocks_[block]; }
    const void* pool_block(int16_t block) const noexcept { return pool_blocks_[block]; }
    int16_t pool_capacity() const noexcept { return pool_capacity_; }
    // How many times sort_games had to sort rather than keep an order.
    uint32_t sorts_done() const noexcept { return sorts_done_; }

private:
    // sort_games with greater(a, b) true when record a belongs behind record b.
    template <typename Greater>
    void sort_by(Greater greater) noexcept;
    bool grow_order() noexcept;
    // alloc_text where the current block has no room (or the pool none yet).
    char* alloc_text_in_new_block(uint16_t n) noexcept;
    // Room for one more pool block pointer; false when memory runs out.
    bool grow_pool() noexcept;
    // Room for record index count: the order array grown, its block allocated.
    bool make_room() noexcept;
    LetterSet work_out_letters(int16_t index, bool with_description) noexcept;
    // Room for letters of as many records as the order array has; false when memory
    // runs out.
    bool grow_letters() noexcept;
    void forget_letters(uint16_t index) noexcept {
        if (index < static_cast<uint16_t>(letters_capacity_)) letters_[index] = 0;
        names_known_ = 0;
    }
    // Set in every kept letter set, so that 0 means "not worked out".
    static constexpr LetterSet LETTERS_KNOWN = LetterSet{1} << 63;

    static const GameRecord blank_record_;

    GameRecord* record_blocks_[RECORD_BLOCKS];
    char** pool_blocks_;  // pool_capacity_ pointers, null where not yet allocated
    int16_t pool_capacity_;
    int16_t pool_block_;
    uint16_t pool_used_;
    int16_t* order_;
    int16_t order_capacity_;
    int16_t count_;
    LetterSet* letters_;  // letters_capacity_ entries, by record index; 0 = not worked out
    int16_t letters_capacity_;
    uint8_t names_known_;  // every record has letters kept
    // The order array as it was at the last reset (last_order_count_ entries, -1 when
    // none is kept).
    int16_t* last_order_;
    int16_t last_order_count_;
    uint32_t sorts_done_;
};

// Inline, as the index loading appends thousands of records in a row.
inline GameRecord* GameTable::append_blank() noexcept {
    // The order capacity never exceeds 16000, so below it the block index is in range.
    if (count_ >= order_capacity_ || record_blocks_[count_ / BLOCK_RECORDS] == nullptr) {
        if (!make_room()) return nullptr;
    }
    uint16_t index = static_cast<uint16_t>(count_);
    count_ = static_cast<int16_t>(index + 1);
    forget_letters(index);
    order_[index] = static_cast<int16_t>(index);
    GameRecord* record = record_blocks_[index / BLOCK_RECORDS] + index % BLOCK_RECORDS;
    // Copied from a blank record rather than cleared: a fixed-size copy is a few
    // wide stores, where the clearing of a small record is a slow string store.
    std::memcpy(static_cast<void*>(record), &blank_record_, sizeof(GameRecord));
    return record;
}

// The comparison of sort_games: negative when record a comes before record b.
int16_t compare_games(const GameTable& table, SortOrder order, int16_t a, int16_t b) noexcept;
