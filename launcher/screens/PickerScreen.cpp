#include "launcher/screens/PickerScreen.h"

#include "launcher/screens/KeyBinding.h"
#include "launcher/screens/ScreenLayouts.h"

namespace {
constexpr int16_t FILTER_LEFT = 24, FILTER_RIGHT = 55;
constexpr int16_t RECENT_LEFT = 10, RECENT_RIGHT = 69;

// Room of the criteria field of each filter kind, NUL included.
int16_t value_size(int16_t kind) {
    return kind == FILTER_GENRE ? sizeof(FilterCriteria::genre) : sizeof(FilterCriteria::year);
}
}  // namespace

PickerScreen::PickerScreen(const FilterValues& filter_values, ListView& view,
                           ViewSettings& settings, VisibleList& visible, PickerPainter& painter,
                           ListRunner& runner, Bell& bell) noexcept
    : filter_values_(&filter_values),
      view_(&view),
      settings_(&settings),
      visible_(&visible),
      painter_(&painter),
      runner_(&runner),
      bell_(&bell) {
    cursor_.set_page(SCREEN_LIST_ROWS);
}

PickerEnd PickerScreen::choose_filter(int16_t kind, const char* title) noexcept {
    char* value = settings_->criteria.filter_value(kind);
    int16_t initial = filter_values_->fill_values(kind, value, entries_);
    left_ = FILTER_LEFT;
    right_ = FILTER_RIGHT;
    title_ = title;
    const PickerEnd end = run_list(initial);
    if (end != PickerEnd::CHOSEN) return end;
    if (cursor_.current == 0) {
        value[0] = '\0';
    } else {
        const char* chosen = entries_.entries[cursor_.current];
        int16_t size = value_size(kind), i = 0;
        for (; i < size - 1 && chosen[i] != '\0'; ++i) value[i] = chosen[i];
        value[i] = '\0';
    }
    view_->refilter();
    return end;
}

PickerEnd PickerScreen::choose_recent(int16_t& game) noexcept {
    if (filter_values_->fill_recent(settings_->recent, entries_) == 0) {
        bell_->beep();
        return PickerEnd::CANCELLED;
    }
    left_ = RECENT_LEFT;
    right_ = RECENT_RIGHT;
    title_ = "Recently played";
    const PickerEnd end = run_list(0);
    if (end != PickerEnd::CHOSEN) return end;
    game = entries_.game_indices[cursor_.current];
    visible_->select_game(game);
    return end;
}

PickerEnd PickerScreen::run_list(int16_t initial) noexcept {
    cursor_.set_count(entries_.count);
    cursor_.set(initial, 0);
    for (;;) {
        uint16_t event = 0;
        switch (runner_->run(this, &PICKER_LAYOUT, &cursor_, event)) {
        case CHOSEN: return PickerEnd::CHOSEN;
        case CANCELLED: return PickerEnd::CANCELLED;
        case OTHER_EVENT:
            if (quits_menu(event)) return PickerEnd::QUIT;
            break;
        }
    }
}

void PickerScreen::draw(const ListCursor& cursor) {
    painter_->draw(cursor, entries_, left_, right_, title_);
}

const char* PickerScreen::item_text(int16_t index) { return entries_.entries[index]; }
