#include "launcher/screens/HelpScreen.h"

#include "foundation/KeyCodes.h"

namespace {
struct Scroll {
    uint8_t scan;
    int16_t change;
};
constexpr Scroll SCROLL_KEYS[] = {
    {key::SCAN_UP, -1},    {key::SCAN_DOWN, 1}, {key::SCAN_PGUP, -21},
    {key::SCAN_PGDN, 21}, {key::SCAN_HOME, -128}, {key::SCAN_END, 127},
};

// The scroll change of the event; false when the event closes the help.
bool scroll_change(uint16_t event, int16_t& change) {
    if (event == EVENT_WHEEL_UP || event == EVENT_WHEEL_DOWN) {
        change = event == EVENT_WHEEL_UP ? -3 : 3;
        return true;
    }
    if (!key::is_extended(event)) return false;
    for (const Scroll& scroll : SCROLL_KEYS) {
        if (scroll.scan == key::scan_of(event)) {
            change = scroll.change;
            return true;
        }
    }
    return false;
}
}  // namespace

void HelpScreen::run() noexcept {
    int16_t max = static_cast<int16_t>(help_row_count() - HELP_VISIBLE_ROWS);
    if (max < 0) max = 0;
    int16_t scroll = 0;
    for (;;) {
        painter_->draw(scroll);
        int16_t change = 0;
        if (!scroll_change(input_->wait_event(), change)) return;
        int32_t next = scroll + change;
        if (next > max) next = max;
        if (next < 0) next = 0;
        scroll = static_cast<int16_t>(next);
    }
}
