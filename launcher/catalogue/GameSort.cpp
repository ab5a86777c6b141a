// The four sort orders of the game table, applied to its order array by the Shell sort.
#include "foundation/Text.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/SortPointers.h"

namespace {

const char* const sort_names[SORT_ORDER_COUNT] = {"title", "year", "genre", "most played"};

int16_t compare_titles(const GameRecord& a, const GameRecord& b) noexcept {
    int16_t result = compare_nocase(a.title, b.title);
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

}  // namespace

int16_t compare_games(const GameTable& table, SortOrder order, int16_t a, int16_t b) noexcept {
    return compare_records(*table.record_at(a), *table.record_at(b), order);
}

void GameTable::sort_games(SortOrder order) noexcept {
    shell_sort(order_, count_, [this, order](int16_t a, int16_t b) {
        return compare_records(*record_at(a), *record_at(b), order) > 0;
    });
}

const char* GameTable::sort_name(SortOrder order) noexcept {
    return order < SORT_ORDER_COUNT ? sort_names[order] : sort_names[SORT_TITLE];
}
