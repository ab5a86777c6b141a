// The help screen's table of keys: each line by name, so that a screen's key bindings
// can name the line that tells of them, and the rows in the order the help shows them.
#pragma once
#include <cstdint>

// One row of the help: a key row (key and text), a heading (text only) or blank.
struct HelpLine {
    const char* key;
    const char* text;
};

namespace help {
constexpr HelpLine BLANK{nullptr, nullptr};

constexpr HelpLine GAME_LIST{nullptr, "Game list"};
constexpr HelpLine OPEN_PAGE{"Enter, click", "open the game page"};
constexpr HelpLine PLAY{"Ctrl+Enter", "play (or double click)"};
constexpr HelpLine SETUP{"Ctrl+S", "run the setup"};
constexpr HelpLine EDIT{"Ctrl+E", "edit METADATA.INI"};
constexpr HelpLine SEARCH{"Typing", "search"};
constexpr HelpLine FILTERS{"F2  F3  F4", "filter: genre, year, players"};
constexpr HelpLine CLEAR_FILTERS{"F5", "clear the filters"};
constexpr HelpLine FAVORITES{"F6  F7", "favorite, favorites only"};
constexpr HelpLine NO_METADATA_ONLY{"Shift+F7", "no METADATA.INI only"};
constexpr HelpLine RECENT{"F8", "recently played"};
constexpr HelpLine SORT_RANDOM{"F9  F10", "sort order, random game"};
constexpr HelpLine RESCAN{"Ctrl+F", "scan the game folders again"};
constexpr HelpLine CLEAR_OR_QUIT{"Esc", "clear search, filters, quit"};

constexpr HelpLine GAME_PAGE{nullptr, "Game page"};
constexpr HelpLine RUN_FILE{"Enter, click", "run the file"};
constexpr HelpLine FILE_MODE{"Tab", "all files / executables"};
constexpr HelpLine JUMP{"A-Z  0-9", "jump to a file"};
constexpr HelpLine SCROLL{"Ctrl+PgUp/Dn", "scroll the description"};
constexpr HelpLine PAGE_FAVORITE{"F6", "favorite"};
constexpr HelpLine PAGE_EDIT{"Ctrl+E", "edit METADATA.INI"};
constexpr HelpLine BACK{"Esc  \x1B", "back to the list"};

// The rows from the top; the arrow of BACK is the code page's left arrow.
constexpr const HelpLine* ROWS[] = {
    &GAME_LIST, &OPEN_PAGE, &PLAY, &SETUP, &EDIT, &SEARCH, &FILTERS, &CLEAR_FILTERS,
    &FAVORITES, &NO_METADATA_ONLY, &RECENT, &SORT_RANDOM, &RESCAN, &CLEAR_OR_QUIT,
    &BLANK,
    &GAME_PAGE, &RUN_FILE, &FILE_MODE, &JUMP, &SCROLL, &PAGE_FAVORITE, &PAGE_EDIT, &BACK,
};
constexpr int16_t ROW_COUNT = static_cast<int16_t>(sizeof ROWS / sizeof ROWS[0]);
}  // namespace help
