#include "launcher/state/ListView.h"

#include <cstring>
#include <utility>

#include "foundation/Text.h"

namespace {

constexpr int16_t MAX_RANDOM_TRIES = 1000;
// How many games ahead a search fetches the letters it will ask for: the letters of
// games in list order lie scattered, and fetched one by one each would wait for memory.
constexpr int16_t PREFETCH_AHEAD = 16;

// The same games pass both: the same flags, values and search text. Under favorites
// only, a list may hold a game whose mark went since, so such lists are never reused.
bool same_criteria(const FilterCriteria& a, const FilterCriteria& b) noexcept {
    return a.favorites_only == 0 && b.favorites_only == 0 &&
           a.no_metadata_only == b.no_metadata_only && a.search_length == b.search_length &&
           std::strncmp(a.search, b.search, a.search_length) == 0 &&
           std::strcmp(a.genre, b.genre) == 0 && std::strcmp(a.year, b.year) == 0 &&
           std::strcmp(a.players, b.players) == 0;
}

}  // namespace

void ListView::apply_sort() noexcept {
    games_->sort_games(static_cast<SortOrder>(settings_->sort_order));
}

void ListView::restore() noexcept {
    selection_store_->load(*settings_);
    apply_sort();
    FilterCriteria& criteria = settings_->criteria;
    criteria.search[criteria.search_length] = '\0';
    rebuild();
    ListCursor& cursor = visible_->cursor;
    for (int16_t position = 0; position < cursor.count; ++position) {
        const GameRecord* game = std::as_const(*games_).record_at(visible_->items[position]);
        if (compare_nocase(game->folder, settings_->selected_folder) == 0) {
            cursor.current = position;
            visible_->center_current();
            return;
        }
    }
}

bool ListView::save_selection() noexcept {
    settings_->selected_folder[0] = '\0';
    const ListCursor& cursor = visible_->cursor;
    if (cursor.current >= 0 && cursor.current < cursor.count) {
        const GameRecord* game = std::as_const(*games_).record_at(visible_->items[cursor.current]);
        std::memcpy(settings_->selected_folder, game->folder, sizeof settings_->selected_folder);
        settings_->selected_folder[sizeof settings_->selected_folder - 1] = '\0';
    }
    return selection_store_->save(*settings_);
}

void ListView::rebuild() noexcept {
    ListCursor& cursor = visible_->cursor;
    cursor.count = 0;
    int16_t games = games_->count();
    int16_t room = games;
    // When memory is short the list gets the first matching games that fit.
    while (!visible_->reserve(room)) room = static_cast<int16_t>(room / 2);
    const FilterCriteria& criteria = settings_->criteria;
    const SearchSieve sieve(criteria);
    if (sieve.needs_letters()) games_->work_out_name_letters();
    int16_t position = 0;
    for (; position < games && cursor.count < room; ++position) {
        int16_t index = games_->order_at(position);
        if (position + PREFETCH_AHEAD < games)
            games_->prefetch_letters(games_->order_at(position + PREFETCH_AHEAD));
        if (passes(sieve, index)) visible_->items[cursor.count++] = index;
    }
    built_ = criteria;
    valid_ = position == games ? 1 : 0;
    previous_valid_ = 0;
}

bool ListView::passes(const SearchSieve& sieve, int16_t index) noexcept {
    // A list without a search (as at every start) works out no letters; a search that
    // the title and folder answer reads no description.
    LetterSet letters = 0;
    if (sieve.needs_letters()) {
        letters = games_->letters_at(index, false);
        if (!sieve.enough(letters)) letters = games_->letters_at(index, true);
    }
    return sieve.matches(*std::as_const(*games_).record_at(index), letters);
}

bool ListView::lists_all_of(const FilterCriteria& criteria) const noexcept {
    return valid_ != 0 && same_criteria(built_, criteria);
}

void ListView::refill(Refill how) noexcept {
    // The cursor may stand past a list that got shorter until the runner clamps it;
    // such a position names no game.
    ListCursor& cursor = visible_->cursor;
    bool listed = cursor.current >= 0 && cursor.current < cursor.count;
    int16_t game = listed ? visible_->current_game() : -1;
    const FilterCriteria& criteria = settings_->criteria;
    if (how == Refill::NARROW && previous_.reserve(cursor.count)) {
        // Every game that holds the longer search holds the shorter one: the matches
        // are among the listed games, in the same order.
        // An empty list may have no items array yet.
        if (cursor.count > 0)
            std::memcpy(previous_.items, visible_->items,
                        sizeof(int16_t) * static_cast<size_t>(cursor.count));
        previous_.cursor.count = cursor.count;
        previous_built_ = built_;
        const SearchSieve sieve(criteria);
        if (sieve.needs_letters()) games_->work_out_name_letters();
        int16_t kept = 0;
        for (int16_t i = 0; i < cursor.count; ++i) {
            int16_t index = visible_->items[i];
            if (i + PREFETCH_AHEAD < cursor.count)
                games_->prefetch_letters(visible_->items[i + PREFETCH_AHEAD]);
            if (passes(sieve, index)) visible_->items[kept++] = index;
        }
        cursor.count = kept;
        built_ = criteria;
        previous_valid_ = 1;
    } else if (how == Refill::TAKE_BACK && visible_->reserve(previous_.cursor.count)) {
        if (previous_.cursor.count > 0)
            std::memcpy(visible_->items, previous_.items,
                        sizeof(int16_t) * static_cast<size_t>(previous_.cursor.count));
        cursor.count = previous_.cursor.count;
        built_ = previous_built_;
        previous_valid_ = 0;
    } else {
        rebuild();
    }
    visible_->cursor.current = 0;
    visible_->select_game(game);
    visible_->center_current();
}

void ListView::resort() noexcept {
    apply_sort();
    refilter();
}

void ListView::refilter() noexcept { refill(Refill::REBUILD); }

void ListView::type_char(char c) noexcept {
    bool narrow = lists_all_of(settings_->criteria);
    if (settings_->criteria.search_append(c)) refill(narrow ? Refill::NARROW : Refill::REBUILD);
}

void ListView::erase_char() noexcept {
    bool narrowed = lists_all_of(settings_->criteria);
    if (!settings_->criteria.search_backspace()) return;
    bool back =
        narrowed && previous_valid_ != 0 && same_criteria(previous_built_, settings_->criteria);
    refill(back ? Refill::TAKE_BACK : Refill::REBUILD);
}

void ListView::clear_search() noexcept {
    settings_->criteria.clear_search();
    refilter();
}

void ListView::clear_filters() noexcept {
    settings_->criteria.clear_filters();
    refilter();
}

void ListView::toggle_favorites_only() noexcept {
    settings_->criteria.favorites_only ^= 1;
    refilter();
}

void ListView::toggle_no_metadata_only() noexcept {
    settings_->criteria.no_metadata_only ^= 1;
    refilter();
}

void ListView::next_sort_order() noexcept {
    settings_->sort_order = static_cast<uint8_t>((settings_->sort_order + 1) % SORT_ORDER_COUNT);
    apply_sort();
    refilter();
}

bool ListView::toggle_favorite(int16_t index) noexcept {
    GameRecord* game = games_->record_at(index);
    game->flags ^= GameRecord::FAVORITE;
    if (!favorites_->save(*games_)) {
        game->flags ^= GameRecord::FAVORITE;
        return false;
    }
    rebuild();
    visible_->cursor.fill_page();
    return true;
}

void ListView::random_game() noexcept {
    ListCursor& cursor = visible_->cursor;
    if (cursor.count < 2) return;
    uint16_t count = static_cast<uint16_t>(cursor.count);
    int16_t pick = cursor.current;
    // The clock's ticks keep the generator moving; should they stand still on a short
    // cycle of the generator, the next game is taken rather than waiting forever.
    for (int16_t tries = 0; pick == cursor.current; ++tries) {
        if (tries == MAX_RANDOM_TRIES) {
            pick = static_cast<int16_t>((cursor.current + 1) % cursor.count);
            break;
        }
        random_seed_ = static_cast<uint16_t>(random_seed_ * 25173u + 13849u + clock_->ticks());
        pick = static_cast<int16_t>((static_cast<uint32_t>(random_seed_) * count) >> 16);
    }
    cursor.current = pick;
    visible_->center_current();
}
