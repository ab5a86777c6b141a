// The choices of the filter pickers (genre, year, players) and of the recently
// played picker, computed from the catalogue each time a picker opens. Keeps nothing
// between calls; the game table is not owned.
#pragma once
#include <cstdint>

#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/RecentList.h"
#include "launcher/catalogue/ValueList.h"

class FilterValues {
public:
    explicit FilterValues(const GameTable& games) noexcept : games_(&games) {}

    // Fills list with "(all)" and the values of this filter kind (FilterKind) that
    // occur among all games: genres and years sorted without case, the first
    // spelling in table order kept, the years led by their decades ("1980s"); player
    // counts 1 to 16 that some game supports. Returns the position of current in the
    // new list, 0 ("(all)") when current is empty or not offered.
    int16_t fill_values(int16_t kind, const char* current, ValueList& list) const noexcept;
    // Fills list with the titles of the recently played games that are still in the
    // catalogue, most recent first, each with its record index in game_indices.
    // Returns the number of entries (0 to 10); there is no "(all)" entry.
    int16_t fill_recent(const RecentList& recent, ValueList& list) const noexcept;

private:
    void add_texts(int16_t kind, ValueList& list) const noexcept;
    void add_player_counts(ValueList& list) const noexcept;

    const GameTable* games_;
};

// Adds the decade ("1980s") of every entry from position 1 on whose first four
// characters are digits, once each, and moves them right after entry 0. The entries
// must be sorted.
void add_decades(ValueList& list) noexcept;
