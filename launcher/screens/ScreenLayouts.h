// The list layouts of the launcher's three kinds of screens.
#pragma once

#include "launcher/state/ListLayout.h"

// Printable keys search; a click selects, a click on the selected game opens it.
constexpr ListLayout GAME_LIST_LAYOUT{2, 1, click_mode::SELECT_THEN_OPEN, 0, 0};
// The file list sits right of column 56; the description left of it takes the wheel
// and Shift+PgUp/PgDn.
constexpr ListLayout GAME_PAGE_LAYOUT{2, 0, click_mode::CHOOSE, 56, 1};
// A click on an entry chooses it at once.
constexpr ListLayout PICKER_LAYOUT{2, 0, click_mode::CHOOSE, 0, 0};

// Rows of the game list, and of every other list of a screen.
constexpr int16_t GAME_LIST_ROWS = 22;
constexpr int16_t SCREEN_LIST_ROWS = 21;
