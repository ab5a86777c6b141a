// The four sort orders of the game table, applied to its order array by the Shell sort.
#include <cstdlib>
#include <cstring>

#include "foundation/Text.h"
#include "launcher/catalogue/Collation.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/SortPointers.h"

namespace {

const char* const sort_names[SORT_ORDER_COUNT] = {"title", "year", "genre", "most played"};

// By the collating sequence; titles that weigh the same (Elite and Élite) by their
// bytes, then by folder.
int16_t compare_titles(const GameRecord& a, const GameRecord& b) noexcept {
    int16_t result = compare_collated(a.title, b.title);
    if (result == 0) result = compare_nocase(a.title, b.title);
    return result != 0 ? result : compare_nocase(a.folder, b.folder);
}

// Games with the text come first, by the text; ties and games without it by title.
int16_t compare_by_text(const GameRecord& a, const GameRecord& b, int16_t text) noexcept {
    const char* ta = game_text(a, text);
    const char* tb = game_text(b, text);
    if (ta[0] != '\0' && tb[0] != '\0') {
        int16_t result = compare_nocase(ta, tb);
        return result != 0 ? result : compare_titles(a, b);
    }
    if (ta[0] != '\0') return -1;
    if (tb[0] != '\0') return 1;
    return compare_titles(a, b);
}

int16_t compare_played(const GameRecord& a, const GameRecord& b) noexcept {
    if (a.play_count != b.play_count) return a.play_count > b.play_count ? -1 : 1;
    if (a.last_played != b.last_played) return a.last_played > b.last_played ? -1 : 1;
    return compare_titles(a, b);
}

int16_t compare_records(const GameRecord& a, const GameRecord& b, SortOrder order) noexcept {
    switch (order) {
    case SORT_YEAR: return compare_by_text(a, b, TEXT_YEAR);
    case SORT_GENRE: return compare_by_text(a, b, TEXT_GENRE);
    case SORT_MOST_PLAYED: return compare_played(a, b);
    default: return compare_titles(a, b);
    }
}

// A game in title order: the weights of the first sixteen bytes of its title (zeros
// after its end), high byte first, in two words, and its record. Two games whose keys
// differ are ordered by them as compare_collated orders their titles; equal keys leave
// it to the titles.
struct KeyedGame {
    uint64_t high;
    uint64_t low;
    const GameRecord* record;
};

constexpr uint64_t ONES = 0x0101010101010101u;
constexpr uint64_t HIGHS = 0x8080808080808080u;

// Eight bytes as a word, the first byte lowest.
uint64_t load_word(const char* bytes) noexcept {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) word = __builtin_bswap64(word);
    return word;
}

// The word with its bytes from the first NUL on cleared; *ended tells whether it held one.
uint64_t before_nul(uint64_t word, bool* ended) noexcept {
    const uint64_t nuls = (word - ONES) & ~word & HIGHS;  // exact in its lowest mark
    *ended = nuls != 0;
    return nuls != 0 ? word & (((nuls & (~nuls + 1)) >> 7) - 1) : word;
}

// The weights of eight bytes of plain ASCII (no high bit), first byte lowest: each
// byte as itself, a-z as A-Z. No byte carries into the next.
uint64_t ascii_weights(uint64_t word) noexcept {
    const uint64_t from_a = word + ONES * (0x80 - 'a');
    const uint64_t past_z = word + ONES * (0x80 - 'z' - 1);
    return word - ((from_a & ~past_z & HIGHS) >> 2);
}

// Titles are mostly plain ASCII: their weights are worked out eight bytes at a time,
// the others' byte by byte.
KeyedGame keyed_game(const GameRecord& record) noexcept {
    bool ended = false;
    const uint64_t first = before_nul(load_word(record.title), &ended);
    const uint64_t second = ended ? 0 : before_nul(load_word(record.title + 8), &ended);
    if (((first | second) & HIGHS) == 0) {
        return KeyedGame{__builtin_bswap64(ascii_weights(first)),
                         __builtin_bswap64(ascii_weights(second)), &record};
    }
    char weights[16] = {};
    for (int i = 0; i < 16 && record.title[i] != '\0'; ++i)
        weights[i] = static_cast<char>(title_weight(record.title[i]));
    return KeyedGame{__builtin_bswap64(load_word(weights)),
                     __builtin_bswap64(load_word(weights + 8)), &record};
}

// Title order through the keys: the titles are read only where the keys are equal.
struct ByTitleKey {
    bool operator()(const KeyedGame& a, const KeyedGame& b) const noexcept {
        if (a.high != b.high) return a.high > b.high;
        if (a.low != b.low) return a.low > b.low;
        return compare_titles(*a.record, *b.record) > 0;
    }
};

// The same order for record indices, through the keys of every record by index.
struct ByKeyOfRecord {
    const KeyedGame* keys;
    ByTitleKey by_key;
    bool operator()(int16_t a, int16_t b) const noexcept { return by_key(keys[a], keys[b]); }
};

struct ByRecords {
    const GameTable* table;
    SortOrder order;
    bool operator()(int16_t a, int16_t b) const noexcept {
        return compare_records(*table->record_at(a), *table->record_at(b), order) > 0;
    }
};

}  // namespace

int16_t compare_games(const GameTable& table, SortOrder order, int16_t a, int16_t b) noexcept {
    return compare_records(*table.record_at(a), *table.record_at(b), order);
}

void GameTable::sort_games(SortOrder order) noexcept {
    // Read through the const table: sorting changes no record, so their letters stay.
    const GameTable& table = *this;
    // Title order compares folded keys first; without the memory for them it compares
    // the titles alone, to the same result.
    KeyedGame* keys = nullptr;
    if (order == SORT_TITLE && count_ > 1)
        keys =
            static_cast<KeyedGame*>(std::malloc(sizeof(KeyedGame) * static_cast<size_t>(count_)));
    if (keys == nullptr) {
        sort_by(ByRecords{&table, order});
        return;
    }
    for (int16_t i = 0; i < count_; ++i) keys[i] = keyed_game(*table.record_at(i));
    sort_by(ByKeyOfRecord{keys, ByTitleKey{}});
    std::free(keys);
}

template <typename Greater>
void GameTable::sort_by(Greater greater) noexcept {
    // An order in which every game comes strictly before the next is the one order the
    // sort gives: the current one (nothing changed since the last sort) or the one from
    // before the last reset (a rescan that found the same games) is taken as it is.
    auto strictly_sorted = [this, &greater](const int16_t* items) {
        for (int16_t i = 1; i < count_; ++i)
            if (!greater(items[i], items[i - 1])) return false;
        return true;
    };
    if (strictly_sorted(order_)) return;
    if (last_order_count_ == count_ && strictly_sorted(last_order_)) {
        std::memcpy(order_, last_order_, sizeof(int16_t) * static_cast<size_t>(count_));
        return;
    }
    ++sorts_done_;
    shell_sort(order_, count_, greater);
}

const char* GameTable::sort_name(SortOrder order) noexcept {
    return order < SORT_ORDER_COUNT ? sort_names[order] : sort_names[SORT_TITLE];
}
