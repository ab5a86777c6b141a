/*
 * Runs the page of one game: a file list to run programs from, beside a description that scrolls
 * on its own. run() stores the game, loads its files and calls the list runner until a file is
 * launched, the metadata edit starts or the user cancels. draw() and the scrolling share state:
 * drawing records the description's line count, and scroll_description() limits the next scroll
 * with it.
 */
#include "launcher/screens/GamePage.h"

#include "foundation/KeyCodes.h"
#include "foundation/Text.h"
#include "launcher/screens/ScreenLayouts.h"

namespace {
constexpr uint8_t SCAN_TAB = 0x0F;
constexpr uint8_t CHAR_CTRL_E = 0x05;
constexpr uint8_t SCAN_F1 = 0x3B, SCAN_F6 = 0x40;
// A page step is one less than the 14 description rows, so one line stays in view as a reference.
constexpr int16_t WHEEL_LINES = 3, PAGE_LINES = 13;

// The description scroll of the event: wheel turns, Ctrl+PgUp/PgDn, and PgUp/PgDn,
// which come here only with Shift held. 0 for other events.
int16_t scroll_amount(uint16_t event) {
    if (event == EVENT_WHEEL_UP) return -WHEEL_LINES;
    if (event == EVENT_WHEEL_DOWN) return WHEEL_LINES;
    if (!key::is_extended(event)) return 0;
    switch (key::scan_of(event)) {
    case key::SCAN_CTRL_PGUP:
    case key::SCAN_PGUP: return -PAGE_LINES;
    case key::SCAN_CTRL_PGDN:
    case key::SCAN_PGDN: return PAGE_LINES;
    default: return 0;
    }
}
}  // namespace

GamePage::GamePage(GameTable& games, ViewSettings& settings, ListView& view, GameActions& actions,
                   PagePainter& painter, ListRunner& runner, HelpScreen& help, Bell& bell) noexcept
    : games_(&games), settings_(&settings), view_(&view), actions_(&actions), painter_(&painter),
      runner_(&runner), help_(&help), bell_(&bell) {
    cursor_.set_page(SCREEN_LIST_ROWS);
}

MenuResult GamePage::run(int16_t game) noexcept {
    game_ = game;
    scroll_ = 0;
    // An empty name tells the painter to leave out the long name row.
    if (!actions_->long_folder_name(game, long_name_, LONG_NAME_SIZE)) long_name_[0] = '\0';
    // Needs game_ and must come before the runner, which draws from files_ and the cursor.
    reload();
    for (;;) {
        uint16_t event = 0;
        MenuResult result = Stay;
        switch (runner_->run(this, &GAME_PAGE_LAYOUT, &cursor_, event)) {
        case CANCELLED: return Stay;
        case CHOSEN:
            // result is meaningful only when the call returns true; false means the page goes on.
            if (run_chosen(result)) return result;
            break;
        case OTHER_EVENT:
            if (handle_event(event, result)) return result;
            break;
        }
    }
}

MenuResult GamePage::edit(int16_t game) noexcept {
    if (actions_->edit_metadata(game)) return Launch;
    bell_->beep();
    return Stay;
}

void GamePage::reload() noexcept {
    actions_->list_files(game_, settings_->show_all_files != 0, files_);
    // The count goes in before the position, which refers to the new list. A reload therefore
    // moves the selection to the run file's position instead of keeping the old one.
    cursor_.set_count(files_.count);
    cursor_.set(actions_->run_file_position(game_, files_), 0);
}

void GamePage::draw(const ListCursor& cursor) {
    line_count_ = painter_->draw(cursor, *games_->record_at(game_), files_,
                                 settings_->show_all_files != 0, scroll_, long_name_);
}

const char* GamePage::item_text(int16_t index) { return files_.order[index]; }

bool GamePage::run_chosen(MenuResult& result) noexcept {
    const char* name = files_.order[cursor_.current];
    // A file that is no program, or a batch file that could not be written, keeps the page.
    if (is_program_file(name) && actions_->run_file(game_, name)) {
        result = Launch;
        return true;
    }
    bell_->beep();
    return false;
}

bool GamePage::handle_event(uint16_t event, MenuResult& result) noexcept {
    const bool extended = key::is_extended(event);
    if (key::scan_of(event) == SCAN_TAB) {
        settings_->show_all_files = settings_->show_all_files ? 0 : 1;
        reload();
    } else if (key::char_of(event) == CHAR_CTRL_E) {
        result = edit(game_);
        // A failed edit has already beeped and keeps the page open.
        return result == Launch;
    } else if (extended && key::scan_of(event) == SCAN_F6) {
        view_->toggle_favorite(game_);
        view_->rebuild();
    } else if (extended && key::scan_of(event) == SCAN_F1) {
        help_->run();
    } else {
        scroll_description(scroll_amount(event));
    }
    return false;
}

void GamePage::scroll_description(int16_t amount) noexcept {
    if (amount == 0) return;
    int32_t scroll = scroll_ + amount;
    // The upper limit comes first because it is negative for a short text: 5 lines give 5 - 14 =
    // -9, which the next test lifts to 0. With 40 lines the limit is 26, so 20 + 13 = 33 becomes
    // 26.
    if (scroll > line_count_ - DESCRIPTION_ROWS) scroll = line_count_ - DESCRIPTION_ROWS;
    if (scroll < 0) scroll = 0;
    scroll_ = static_cast<int16_t>(scroll);
}
