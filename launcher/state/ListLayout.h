// How a screen's list meets the runner: where its lines start and which events the
// screen wants for itself. One constant record per screen.
#pragma once
#include <cstdint>

namespace click_mode {
constexpr uint8_t CHOOSE = 0;  // a click on a line chooses it at once
// A click selects; a click on the selected line opens it; a double click goes to
// the screen.
constexpr uint8_t SELECT_THEN_OPEN = 1;
}  // namespace click_mode

struct ListLayout {
    int16_t first_row;             // screen row of the list's first line
    uint8_t keys_to_caller;        // printable keys go to the screen instead of the letter jump
    uint8_t click_mode;            // see click_mode above
    int16_t mouse_column;          // when not 0: clicks left of it are ignored and wheel
                                   // turns left of it go to the screen
    uint8_t shift_page_to_caller;  // Shift+PgUp and Shift+PgDn go to the screen
};
