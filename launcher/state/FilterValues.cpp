#include "launcher/state/FilterValues.h"

#include <algorithm>

#include "foundation/Text.h"
#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/SortPointers.h"

namespace {

const char all_values[] = "(all)";
constexpr uint16_t MAX_PLAYERS = 16;

bool starts_with_year(const char* text) noexcept {
    for (int16_t i = 0; i < 4; ++i) {
        if (!is_digit(text[i])) return false;
    }
    return true;
}

}  // namespace

int16_t FilterValues::fill_values(int16_t kind, const char* current,
                                  ValueList& list) const noexcept {
    list.reset();
    list.add_pointer(all_values);
    if (kind == FILTER_PLAYERS) {
        add_player_counts(list);
    } else {
        add_texts(kind, list);
        if (kind == FILTER_YEAR) add_decades(list);
    }
    if (current[0] == '\0') return 0;
    int16_t position = list.find_from(current, 1);
    return position < 0 ? 0 : position;
}

void FilterValues::add_texts(int16_t kind, ValueList& list) const noexcept {
    for (int16_t position = 0; position < games_->count(); ++position) {
        const char* text = game_text(*games_->record_at(games_->order_at(position)), kind);
        if (text[0] != '\0' && list.find_from(text, 1) < 0) list.add_copy(text);
    }
    sort_pointers(list.entries + 1, static_cast<int16_t>(list.count - 1), compare_nocase);
}

void FilterValues::add_player_counts(ValueList& list) const noexcept {
    bool supported[MAX_PLAYERS + 1] = {};
    for (int16_t position = 0; position < games_->count(); ++position) {
        const char* text = game_text(*games_->record_at(games_->order_at(position)), TEXT_PLAYERS);
        uint16_t low = 0;
        uint16_t high = 0;
        if (!parse_players(&text, low, high)) continue;
        if (high == 0xFFFF) high = low;  // "6+" offers 6 alone
        if (high > MAX_PLAYERS) high = MAX_PLAYERS;
        for (uint16_t players = low; players <= high; ++players) supported[players] = true;
    }
    for (uint16_t players = 1; players <= MAX_PLAYERS; ++players) {
        if (!supported[players]) continue;
        char text[6];
        format_unsigned(text, players);
        list.add_copy(text);
    }
}

void add_decades(ValueList& list) noexcept {
    int16_t values = list.count;
    if (values < 1) return;
    for (int16_t position = 1; position < values; ++position) {
        const char* value = list.entries[position];
        if (!starts_with_year(value)) continue;
        char decade[6] = {value[0], value[1], value[2], '0', 's', '\0'};
        // The years are sorted, so a decade already added is the list's last entry.
        bool added = list.count > values;
        if (!added || compare_nocase(list.entries[list.count - 1], decade) != 0) {
            list.add_copy(decade);
        }
    }
    std::rotate(list.entries + 1, list.entries + values, list.entries + list.count);
}

int16_t FilterValues::fill_recent(const RecentList& recent, ValueList& list) const noexcept {
    list.reset();
    for (const char* folder : recent.entries) {
        if (folder[0] == '\0') continue;
        int16_t index = games_->find_folder(folder);
        if (index < 0) continue;
        list.game_indices[list.count] = index;
        list.add_pointer(games_->record_at(index)->title);
    }
    return list.count;
}
