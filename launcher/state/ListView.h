// Decides which games the game list shows and in which order, and keeps the selected
// game in place while the search, the filters, the sort order or the favorites
// change. Works on objects the application owns (none of them owned here): the game
// table, whose order array it sorts; the view settings, whose criteria and sort order
// it applies; and the visible list, whose record indices and cursor the game list
// draws. It draws nothing.
//
// After every operation but apply_sort, the visible list holds, in the order of the
// table's order array, exactly the record indices of the games that pass the
// criteria, up to the room the list could obtain.
#pragma once
#include <cstdint>

#include "foundation/Clock.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/VisibleList.h"
#include "launcher/state/Favorites.h"
#include "launcher/state/SelectionStore.h"
#include "launcher/state/ViewSettings.h"

class ListView {
public:
    ListView(GameTable& games, ViewSettings& settings, VisibleList& visible, Favorites& favorites,
             SelectionStore& selection_store, Clock& clock) noexcept
        : games_(&games),
          settings_(&settings),
          visible_(&visible),
          favorites_(&favorites),
          selection_store_(&selection_store),
          clock_(&clock) {
        previous_.init();
    }
    ~ListView() { previous_.free(); }
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    // Sorts the table by the settings' sort order; does not rebuild.
    void apply_sort() noexcept;
    // After a catalogue load: loads ZALTO.SEL into the settings (an invalid file
    // leaves them), sorts, rebuilds and selects the remembered game when it is listed.
    void restore() noexcept;
    // Remembers the selected game's folder (none for an empty list) and writes
    // ZALTO.SEL; false when the file could not be written.
    bool save_selection() noexcept;
    // Refills the visible list; the cursor's current and top stay as they were.
    void rebuild() noexcept;
    // apply_sort, then refilter.
    void resort() noexcept;
    // Rebuilds, then selects the game selected before (the first game when it is
    // gone) and centres it.
    void refilter() noexcept;

    void type_char(char c) noexcept;  // nothing happens beyond 30 characters
    void erase_char() noexcept;
    void clear_search() noexcept;
    void clear_filters() noexcept;  // the search stays
    void toggle_favorites_only() noexcept;
    void toggle_no_metadata_only() noexcept;
    // title, year, genre, most played, title, ...
    void next_sort_order() noexcept;
    // Flips the game's favorite mark, writes ZALTO.FAV at once and rebuilds; the
    // current position stays (with favorites-only on, the runner clamps it to the
    // shorter list), and the top moves up only as far as the list got shorter.
    // False when the file could not be written: the mark is then taken back, so that
    // the list shows what the file holds.
    bool toggle_favorite(int16_t index) noexcept;
    // Selects a random listed game other than the current one; nothing for fewer
    // than two games.
    void random_game() noexcept;

    uint16_t random_seed() const noexcept { return random_seed_; }

private:
    // How the list comes to match the criteria: filtered from every game, narrowed
    // from the list of a search one character shorter, or the list from before the
    // last typed character taken back.
    enum class Refill : uint8_t { REBUILD, NARROW, TAKE_BACK };
    void refill(Refill how) noexcept;
    // Whether the visible list holds every game that matches these criteria, as a
    // rebuild would list them now.
    bool lists_all_of(const FilterCriteria& criteria) const noexcept;
    // Whether the game (a record index) passes the criteria of the sieve.
    bool passes(const SearchSieve& sieve, int16_t index) noexcept;

    GameTable* games_;
    ViewSettings* settings_;
    VisibleList* visible_;
    Favorites* favorites_;
    SelectionStore* selection_store_;
    Clock* clock_;
    uint16_t random_seed_ = 0;
    // The criteria the visible list was made for, when it holds every match of them
    // (valid_ 0 after a rebuild cut short by memory, before the first one, or once
    // favorite marks may have changed under favorites-only).
    FilterCriteria built_;
    uint8_t valid_ = 0;
    // The list from before the last typed character, with its criteria.
    VisibleList previous_;
    FilterCriteria previous_built_;
    uint8_t previous_valid_ = 0;
};
