#include "launcher/screens/MenuController.h"

#include "foundation/KeyCodes.h"
#include "launcher/screens/ScreenLayouts.h"

namespace {
constexpr uint8_t CHAR_CTRL_ENTER = 0x0A;  // Ctrl+J gives the same
constexpr uint8_t CHAR_CTRL_S = 0x13, CHAR_CTRL_E = 0x05, CHAR_CTRL_F = 0x06;
constexpr uint8_t CHAR_BACKSPACE = 0x08, FIRST_TYPED = 0x20;

enum Scan : uint8_t {
    F1 = 0x3B, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    SHIFT_F7 = 0x5A,
};

struct FilterKey {
    uint8_t scan;
    int16_t kind;
    const char* title;
};
constexpr FilterKey FILTER_KEYS[] = {
    {F2, FILTER_GENRE, "Filter by genre"},
    {F3, FILTER_YEAR, "Filter by year"},
    {F4, FILTER_PLAYERS, "Filter by players"},
};

// List view operations bound to a function key.
struct ViewKey {
    uint8_t scan;
    void (ListView::*operation)() noexcept;
};
constexpr ViewKey VIEW_KEYS[] = {
    {F5, &ListView::clear_filters},     {F7, &ListView::toggle_favorites_only},
    {F9, &ListView::next_sort_order},   {F10, &ListView::random_game},
    {SHIFT_F7, &ListView::toggle_no_metadata_only},
};
}  // namespace

MenuController::MenuController(const MenuParts& parts) noexcept
    : games_(&parts.games), settings_(&parts.settings), visible_(&parts.visible),
      view_(&parts.view), actions_(&parts.actions), list_painter_(&parts.list_painter),
      runner_(&parts.runner), game_page_(&parts.game_page), picker_(&parts.picker),
      help_(&parts.help), bell_(&parts.bell), play_files_(&parts.play_files) {
    cursor_.set_page(GAME_LIST_ROWS);
}

MenuResult MenuController::run() noexcept {
    for (;;) {
        cursor_.set_count(visible_->cursor.count);
        cursor_.set(visible_->cursor.current, visible_->cursor.top);
        uint16_t event = 0;
        ListRunResult answer = runner_->run(this, &GAME_LIST_LAYOUT, &cursor_, event);
        // A notice of the scan is read by now; the next drawing shows the keys again.
        list_painter_->set_notice(nullptr);
        visible_->cursor.current = cursor_.current;
        visible_->cursor.top = cursor_.top;
        MenuResult result = Stay;
        if (answer == CHOSEN)
            result = game_page_->run(visible_->items[cursor_.current]);
        else if (answer == OTHER_EVENT)
            result = handle_event(event);
        else
            result = handle_escape();
        if (result != Stay) return result;
    }
}

MenuResult MenuController::handle_escape() noexcept {
    if (settings_->criteria.search_length > 0) {
        view_->clear_search();
        return Stay;
    }
    if (settings_->criteria.any_filter()) {
        view_->clear_filters();
        return Stay;
    }
    return Quit;
}

MenuResult MenuController::handle_event(uint16_t event) noexcept {
    int16_t game = visible_->current_game();
    if (event == EVENT_DOUBLE_CLICK || key::char_of(event) == CHAR_CTRL_ENTER)
        return game >= 0 ? play(game) : Stay;
    if (!key::is_extended(event)) return char_key(key::char_of(event), game);
    return extended_key(key::scan_of(event), game);
}

MenuResult MenuController::char_key(uint8_t character, int16_t game) noexcept {
    switch (character) {
    case CHAR_CTRL_S: return game >= 0 ? setup(game) : Stay;
    case CHAR_CTRL_E: return game >= 0 ? game_page_->edit(game) : Stay;
    case CHAR_CTRL_F: return Rescan;
    case CHAR_BACKSPACE: view_->erase_char(); return Stay;
    default:
        if (character >= FIRST_TYPED) view_->type_char(static_cast<char>(character));
        return Stay;
    }
}

MenuResult MenuController::extended_key(uint8_t scan, int16_t game) noexcept {
    for (const FilterKey& filter : FILTER_KEYS) {
        if (filter.scan == scan) {
            picker_->choose_filter(filter.kind, filter.title);
            return Stay;
        }
    }
    for (const ViewKey& view_key : VIEW_KEYS) {
        if (view_key.scan == scan) {
            (view_->*view_key.operation)();
            return Stay;
        }
    }
    switch (scan) {
    case F1: help_->run(); return Stay;
    case F6: return toggle_favorite(game);
    case F8: return recently_played();
    default: return Stay;
    }
}

MenuResult MenuController::play(int16_t game) noexcept {
    switch (actions_->play(game, *play_files_)) {
    case PlayResult::LAUNCHED: return Launch;
    case PlayResult::NO_COMMAND: return game_page_->run(game);
    case PlayResult::WRITE_FAILED: break;
    }
    bell_->beep();
    return Stay;
}

MenuResult MenuController::setup(int16_t game) noexcept {
    if (actions_->setup(game)) return Launch;
    bell_->beep();
    return Stay;
}

void MenuController::draw(const ListCursor& cursor) { list_painter_->draw(cursor); }

const char* MenuController::item_text(int16_t index) {
    return games_->record_at(visible_->items[index])->folder;
}

MenuResult MenuController::toggle_favorite(int16_t game) noexcept {
    if (game < 0) return Stay;
    int16_t current = visible_->cursor.current;
    view_->toggle_favorite(game);
    view_->rebuild();
    visible_->cursor.current = current;
    return Stay;
}

MenuResult MenuController::recently_played() noexcept {
    int16_t game = -1;
    if (!picker_->choose_recent(game)) return Stay;
    return game_page_->run(game);
}
