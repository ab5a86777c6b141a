#include "launcher/screens/MenuController.h"

#include "foundation/KeyCodes.h"
#include "launcher/screens/ScreenLayouts.h"

namespace {
// The picker titles by filter kind.
constexpr const char* FILTER_TITLES[] = {"Filter by genre", "Filter by year", "Filter by players"};
}  // namespace

const KeyBinding<MenuController::KeyAction> MenuController::KEYS[] = {
    {key::CTRL_ENTER, &MenuController::play_selected, &help::PLAY},
    {key::CTRL_S, &MenuController::setup_selected, &help::SETUP},
    {key::CTRL_E, &MenuController::edit_selected, &help::EDIT},
    {key::BACKSPACE, &MenuController::erase_char, nullptr},
    {key::F1, &MenuController::show_help, nullptr},
    {key::F2, &MenuController::choose_filter<FILTER_GENRE>, &help::FILTERS},
    {key::F3, &MenuController::choose_filter<FILTER_YEAR>, &help::FILTERS},
    {key::F4, &MenuController::choose_filter<FILTER_PLAYERS>, &help::FILTERS},
    {key::F5, &MenuController::change_view<&ListView::clear_filters>, &help::CLEAR_FILTERS},
    {key::F6, &MenuController::toggle_favorite, &help::FAVORITES},
    {key::F7, &MenuController::change_view<&ListView::toggle_favorites_only>, &help::FAVORITES},
    {key::SHIFT_F7, &MenuController::change_view<&ListView::toggle_no_metadata_only>,
     &help::NO_METADATA_ONLY},
    {key::F8, &MenuController::recently_played, &help::RECENT},
    {key::F9, &MenuController::change_view<&ListView::next_sort_order>, &help::SORT_RANDOM},
    {key::F10, &MenuController::change_view<&ListView::random_game>, &help::SORT_RANDOM},
    {key::CTRL_F, &MenuController::rescan, &help::RESCAN},
    {QUIT_KEY, &MenuController::quit, nullptr},
};

KeyTable<MenuController::KeyAction> MenuController::keys() noexcept { return key_table(KEYS); }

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
    if (event == EVENT_DOUBLE_CLICK) return play_selected(game);
    return key_action(event, game);
}

MenuResult MenuController::char_key(uint8_t character, int16_t game) noexcept {
    return key_action(character, game);
}

MenuResult MenuController::extended_key(uint8_t scan, int16_t game) noexcept {
    return key_action(key::extended(scan), game);
}

MenuResult MenuController::key_action(uint16_t code, int16_t game) noexcept {
    const KeyBinding<KeyAction>* binding = find_binding(keys(), code);
    if (binding != nullptr) return (this->*binding->action)(game);
    if (!key::is_extended(code) && key::char_of(code) >= key::FIRST_TYPED)
        view_->type_char(static_cast<char>(key::char_of(code)));
    return Stay;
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

MenuResult MenuController::play_selected(int16_t game) noexcept {
    return game >= 0 ? play(game) : Stay;
}

MenuResult MenuController::setup_selected(int16_t game) noexcept {
    return game >= 0 ? setup(game) : Stay;
}

MenuResult MenuController::edit_selected(int16_t game) noexcept {
    return game >= 0 ? game_page_->edit(game) : Stay;
}

MenuResult MenuController::rescan(int16_t) noexcept { return Rescan; }

MenuResult MenuController::erase_char(int16_t) noexcept {
    view_->erase_char();
    return Stay;
}

MenuResult MenuController::show_help(int16_t) noexcept { return help_->run(); }

template <int16_t KIND>
MenuResult MenuController::choose_filter(int16_t) noexcept {
    return picker_->choose_filter(KIND, FILTER_TITLES[KIND]) == PickerEnd::QUIT ? Quit : Stay;
}

template <void (ListView::*OPERATION)() noexcept>
MenuResult MenuController::change_view(int16_t) noexcept {
    (view_->*OPERATION)();
    return Stay;
}

MenuResult MenuController::toggle_favorite(int16_t game) noexcept {
    if (game < 0) return Stay;
    int16_t current = visible_->cursor.current;
    view_->toggle_favorite(game);
    view_->rebuild();
    visible_->cursor.current = current;
    return Stay;
}

MenuResult MenuController::recently_played(int16_t) noexcept {
    int16_t game = -1;
    switch (picker_->choose_recent(game)) {
    case PickerEnd::CHOSEN: return game_page_->run(game);
    case PickerEnd::QUIT: return Quit;
    case PickerEnd::CANCELLED: break;
    }
    return Stay;
}

MenuResult MenuController::quit(int16_t) noexcept { return Quit; }
