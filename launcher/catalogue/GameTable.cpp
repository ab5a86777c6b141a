/*
 * Holds the games in fixed-size record blocks, their texts in a pool of character blocks, and the
 * sorted view as an array of record indices. Adding a game goes through make_room, which extends
 * the order array and the record blocks as needed; texts are carved from the current pool block,
 * moving on to another when it is full. Growth moves only the pointer and index arrays, never the
 * blocks, so record and text pointers stay valid until reset. Reset keeps the memory and starts
 * filling it from the front again. Letter sets are worked out on demand and kept per record index.
 */
#include "launcher/catalogue/GameTable.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/Text.h"

// All bytes zero, padding included, as static storage is.
const GameRecord GameTable::blank_record_{};

// A last_order_count_ of -1 equals no real count, so sort_by does not touch the null last_order_.
GameTable::GameTable() noexcept
    : record_blocks_(),
      pool_blocks_(nullptr),
      pool_capacity_(0),
      pool_block_(0),
      pool_used_(0),
      order_(nullptr),
      order_capacity_(0),
      count_(0),
      letters_(nullptr),
      letters_capacity_(0),
      names_known_(0),
      last_order_(nullptr),
      last_order_count_(-1),
      sorts_done_(0) {}

GameTable::~GameTable() {
    for (GameRecord* block : record_blocks_) std::free(block);
    for (int16_t i = 0; i < pool_capacity_; ++i) std::free(pool_blocks_[i]);
    std::free(pool_blocks_);
    std::free(order_);
    std::free(letters_);
    std::free(last_order_);
}

// Each part is allocated only if it is still missing, so a call after a failure retries just what
// failed.
bool GameTable::init() noexcept {
    if (record_blocks_[0] == nullptr) {
        record_blocks_[0] =
            static_cast<GameRecord*>(std::malloc(sizeof(GameRecord) * BLOCK_RECORDS));
    }
    if (pool_capacity_ == 0) grow_pool();
    if (pool_capacity_ > 0 && pool_blocks_[0] == nullptr) {
        pool_blocks_[0] = static_cast<char*>(std::malloc(POOL_BLOCK_SIZE));
    }
    if (order_ == nullptr) {
        order_ = static_cast<int16_t*>(std::malloc(sizeof(int16_t) * BLOCK_RECORDS));
        if (order_ != nullptr) order_capacity_ = BLOCK_RECORDS;
    }
    return record_blocks_[0] != nullptr && pool_capacity_ > 0 && pool_blocks_[0] != nullptr &&
           order_ != nullptr;
}

void GameTable::reset() noexcept {
    // The order is kept for a sort of the same games after the refill; without the
    // memory for it that sort starts afresh.
    last_order_count_ = -1;
    // An empty table skips this, since realloc to zero bytes has no dependable result.
    if (count_ > 0) {
        void* kept = std::realloc(last_order_, sizeof(int16_t) * static_cast<size_t>(count_));
        if (kept != nullptr) {
            last_order_ = static_cast<int16_t*>(kept);
            // With an equal count after the refill these indices still cover exactly the new
            // records, and sort_by checks their order against those records before taking them.
            std::memcpy(last_order_, order_, sizeof(int16_t) * static_cast<size_t>(count_));
            last_order_count_ = count_;
        }
    }
    count_ = 0;
    pool_block_ = 0;
    pool_used_ = 0;
}

// LETTERS_KNOWN keeps a worked-out entry non-zero even for a name without letters, so 0 can mean
// "not worked out". If the array cannot grow, the result is still returned and merely worked out
// again next time.
LetterSet GameTable::work_out_letters(int16_t index, bool with_description) noexcept {
    const GameRecord& record = *std::as_const(*this).record_at(index);
    LetterSet letters = index < letters_capacity_ ? letters_[index] : 0;
    if (letters == 0) letters = name_letters(record) | LETTERS_KNOWN;
    if (with_description && (letters & WITH_DESCRIPTION) == 0) letters |= search_letters(record);
    if (index < letters_capacity_ || grow_letters()) letters_[index] = letters;
    return letters;
}

void GameTable::work_out_name_letters() noexcept {
    if (names_known_ != 0) return;
    // Without memory names_known_ stays 0, and the next call tries again.
    if (letters_capacity_ < count_ && !grow_letters()) return;
    for (int16_t index = 0; index < count_; ++index) {
        if (letters_[index] == 0)
            letters_[index] = name_letters(*std::as_const(*this).record_at(index)) | LETTERS_KNOWN;
    }
    names_known_ = 1;
}

// Sized by order_capacity_, which is at least count_, so after success every record index has an
// entry.
bool GameTable::grow_letters() noexcept {
    // The new entries hold "not worked out".
    void* grown = std::realloc(letters_, sizeof(LetterSet) * static_cast<size_t>(order_capacity_));
    if (grown == nullptr) return false;
    letters_ = static_cast<LetterSet*>(grown);
    for (int16_t i = letters_capacity_; i < order_capacity_; ++i) letters_[i] = 0;
    letters_capacity_ = order_capacity_;
    return true;
}

bool GameTable::grow_order() noexcept {
    int32_t wanted = order_capacity_ == 0 ? BLOCK_RECORDS : int32_t{order_capacity_} * 2;
    if (wanted > MAX_GAMES) wanted = MAX_GAMES;
    // At the MAX_GAMES cap nothing is gained, which reports the table as full.
    if (wanted <= order_capacity_) return false;
    void* grown = std::realloc(order_, sizeof(int16_t) * static_cast<size_t>(wanted));
    if (grown == nullptr) return false;
    order_ = static_cast<int16_t*>(grown);
    order_capacity_ = static_cast<int16_t>(wanted);
    return true;
}

int16_t GameTable::add_game(const char* folder) noexcept {
    // A listing gives at most 12 characters; never read past the name's NUL.
    int16_t length = static_cast<int16_t>(strnlen(folder, GameRecord::FOLDER_SIZE - 1));
    return append_game(folder, length) != nullptr ? static_cast<int16_t>(count_ - 1) : -1;
}

// Only the name's bytes are copied, at most 12 of the 13; the NUL and the padding must come from
// the blank record.
GameRecord* GameTable::append_game(const char* folder, int16_t length) noexcept {
    GameRecord* record = append_blank();
    if (record == nullptr) return nullptr;
    if (length < 0) length = 0;
    if (length > GameRecord::FOLDER_SIZE - 1) length = GameRecord::FOLDER_SIZE - 1;
    std::memcpy(record->folder, folder, static_cast<size_t>(length));
    return record;
}

bool GameTable::make_room() noexcept {
    if (count_ >= MAX_GAMES) return false;
    if (count_ == order_capacity_ && !grow_order()) return false;
    GameRecord*& block = record_blocks_[count_ / BLOCK_RECORDS];
    if (block == nullptr) {
        block = static_cast<GameRecord*>(std::malloc(sizeof(GameRecord) * BLOCK_RECORDS));
    }
    // A failed block stays null, so a later call tries it again.
    return block != nullptr;
}

bool GameTable::grow_pool() noexcept {
    int32_t wanted = pool_capacity_ == 0 ? POOL_BLOCKS : int32_t{pool_capacity_} * 2;
    // Doubling is done in 32 bits and capped to fit the 16-bit capacity: 16384 would give 32768
    // and becomes 32767.
    if (wanted > INT16_MAX) wanted = INT16_MAX;
    if (wanted <= pool_capacity_) return false;
    void* grown = std::realloc(pool_blocks_, sizeof(char*) * static_cast<size_t>(wanted));
    if (grown == nullptr) return false;
    pool_blocks_ = static_cast<char**>(grown);
    for (int32_t i = pool_capacity_; i < wanted; ++i) pool_blocks_[i] = nullptr;
    pool_capacity_ = static_cast<int16_t>(wanted);
    return true;
}

// Stays in the current block if n bytes still fit. Otherwise the rest of that block goes unused
// until reset, and the next one is taken, allocated only if an earlier fill has not left it there.
// Position and fill level change only on success, so after a failure a shorter text may still fit.
char* GameTable::alloc_text_in_new_block(uint16_t n) noexcept {
    if (n > POOL_BLOCK_SIZE) return nullptr;
    if (pool_capacity_ == 0 && !grow_pool()) return nullptr;
    if (pool_blocks_[pool_block_] == nullptr || uint32_t{pool_used_} + n > POOL_BLOCK_SIZE) {
        int16_t next = pool_blocks_[pool_block_] == nullptr ? pool_block_ : pool_block_ + 1;
        if (next >= pool_capacity_ && !grow_pool()) return nullptr;
        if (pool_blocks_[next] == nullptr) {
            pool_blocks_[next] = static_cast<char*>(std::malloc(POOL_BLOCK_SIZE));
            if (pool_blocks_[next] == nullptr) return nullptr;
        }
        pool_block_ = next;
        pool_used_ = 0;
    }
    char* text = pool_blocks_[pool_block_] + pool_used_;
    pool_used_ = static_cast<uint16_t>(pool_used_ + n);
    return text;
}

// Searches in display order, ignoring case, but returns the record index, not the position; -1
// when no folder matches.
int16_t GameTable::find_folder(const char* name) const noexcept {
    for (int16_t position = 0; position < count_; ++position) {
        int16_t index = order_[position];
        if (compare_nocase(record_at(index)->folder, name) == 0) return index;
    }
    return -1;
}
