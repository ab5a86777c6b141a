#include "foundation/linux/terminal/TerminalScreen.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "foundation/ExitCodes.h"
#include "foundation/linux/terminal/Curses.h"
#include "foundation/linux/terminal/TerminalGlyphs.h"
#include "foundation/linux/terminal/TerminalRestore.h"
#include "foundation/linux/terminal/WriteAll.h"

namespace {
constexpr uint16_t BLANK = 0x0720;
constexpr int ESC_DELAY_MS = 25;
constexpr unsigned LEAVE_CAPACITY = 512;
// Unchanged cells between two changed ones are painted again when they are this few:
// fewer bytes than placing the cursor anew.
constexpr int16_t JOINED_GAP = 4;
const char* const TOO_SMALL = "Please make the terminal at least 80 columns by 25 rows.";

// Asking the terminal to report modified keys distinctly lets Ctrl+Enter through
// (xterm's modifyOtherKeys, which tmux and most emulators share). Consoles that do not
// know the request might show it, so they are not asked.
const char* const OTHER_KEYS_ON = "\033[>4;1m";
const char* const OTHER_KEYS_OFF = "\033[>4m";
const char* const PLAIN_TERMINALS[] = {"linux", "vt", "dumb", "cons", "ansi", "sun"};

void choose_utf8_locale() noexcept {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool understands_other_keys() noexcept {
    const char* term = std::getenv("TERM");
    if (term == nullptr) return false;
    for (const char* plain : PLAIN_TERMINALS)
        if (std::strncmp(term, plain, std::strlen(plain)) == 0) return false;
    return true;
}

// Exit status 2: the program did not run, so a wrapper does not take it for a quit.
[[noreturn]] void give_up(const char* why) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "The terminal cannot be used (TERM=%s): %s.\n",
                 term != nullptr ? term : "", why);
    std::exit(EXIT_DID_NOT_RUN);
}

bool has_capability(const char* name) noexcept {
    const char* text = tigetstr(name);
    return text != nullptr && text != reinterpret_cast<char*>(-1) && text[0] != '\0';
}
}  // namespace

void TerminalScreen::init() {
    if (active_) return;
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        give_up("input and output must be a terminal");
    choose_utf8_locale();
    terminal_restore::save_modes();
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) give_up("it has no usable terminal description");
    // Nothing has been sent to the terminal yet, only its modes changed: one that
    // cannot place the cursor (TERM=dumb, a printing terminal) is refused before
    // anything is drawn.
    if (!has_capability("cup")) {
        reset_shell_mode();
        delscreen(terminal);
        give_up("it cannot move the cursor");
    }
    terminal_ = terminal;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    set_escdelay(ESC_DELAY_MS);
    setup_colours();
    bytes_.emplace(terminal_strings(), palette_);
    learn_terminal_keys();
    other_keys_requested_ = understands_other_keys();
    alternate_screen_ = has_capability("smcup");
    arm_restore();
    active_ = true;
    cells_.fill(BLANK);
    shown_ = cells_;
    cursor_visible_ = true;
    cursor_row_ = cursor_column_ = 0;
    // Also sends what the library has set up so far (the alternate screen among it),
    // before the first cells.
    curs_set(1);
    input_.start(this);
    fits_ = LINES >= SCREEN_ROWS && COLS >= SCREEN_COLUMNS;
    if (fits_) {
        // The library's first refresh would only clear the terminal: it is cleared
        // and painted here, and the library told that its window needs no refresh.
        untouchwin(stdscr);
        bytes_->set_size(LINES, COLS);
        paint_shown();
        place_cursor();
        send();
    } else {
        terminal_resized();
    }
    // After the switch to the alternate screen: tmux forgets the request when the
    // screen is switched.
    if (other_keys_requested_) write_all(STDOUT_FILENO, OTHER_KEYS_ON);
}

void TerminalScreen::shutdown() {
    if (!active_) return;
    input_.stop();
    bytes_->attributes_off();
    send();
    if (other_keys_requested_) putp(OTHER_KEYS_OFF);
    curs_set(1);
    endwin();
    // Without an alternate screen the menu would stay on the terminal under the shell.
    if (!alternate_screen_ && has_capability("clear")) {
        putp(tigetstr("clear"));
        fflush(stdout);
    }
    delscreen(static_cast<SCREEN*>(terminal_));
    terminal_ = nullptr;
    bytes_.reset();
    terminal_restore::disarm();
    active_ = false;
}

void TerminalScreen::put(int16_t index, uint8_t character, uint8_t attribute) {
    if (index >= 0 && index < SCREEN_CELLS)
        cells_[index] = static_cast<uint16_t>(attribute << 8 | character);
}

uint16_t TerminalScreen::get(int16_t index) {
    return index >= 0 && index < SCREEN_CELLS ? cells_[index] : BLANK;
}

void TerminalScreen::flush() {
    if (!active_) return;
    if (!fits_) {
        // Kept for the moment the terminal is large enough again.
        shown_ = cells_;
        return;
    }
    if (repaint_) {
        repaint_ = false;
        write_all(STDOUT_FILENO, repaint_before_);
        bytes_->forget();
        shown_ = cells_;
        paint_shown();
    } else {
        paint_runs(cells_, &shown_);
        shown_ = cells_;
    }
    place_cursor();
    send();
}

void TerminalScreen::paint_runs(const Cells& wanted, const Cells* present) {
    const auto differs = [&](int16_t i) {
        return present == nullptr || wanted[i] != (*present)[i];
    };
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        const int16_t first = static_cast<int16_t>(row * SCREEN_COLUMNS);
        int16_t column = 0;
        while (column < SCREEN_COLUMNS) {
            if (!differs(static_cast<int16_t>(first + column))) {
                ++column;
                continue;
            }
            const int16_t start = column;
            int16_t end = column;
            for (; column < SCREEN_COLUMNS && column - end < JOINED_GAP; ++column)
                if (differs(static_cast<int16_t>(first + column)))
                    end = static_cast<int16_t>(column + 1);
            bytes_->paint(row, start, &wanted[first + start], end - start, colours_.data());
        }
    }
}

void TerminalScreen::hide_cursor() {
    cursor_visible_ = false;
    if (active_) curs_set(0);
}

void TerminalScreen::set_cursor(int16_t row, int16_t column) {
    if (row < 0 || row >= SCREEN_ROWS || column < 0 || column >= SCREEN_COLUMNS) return;
    cursor_visible_ = true;
    cursor_row_ = row;
    cursor_column_ = column;
    if (!active_) return;
    curs_set(1);
    place_cursor();
    send();
}

// The library clears the terminal (and shows the line asking for room), as it left
// it; the cells are then painted again.
void TerminalScreen::terminal_resized() {
    fits_ = LINES >= SCREEN_ROWS && COLS >= SCREEN_COLUMNS;
    bytes_->attributes_off();
    send();
    werase(stdscr);
    if (!fits_) show_too_small();
    wrefresh(stdscr);
    bytes_->forget();
    bytes_->set_size(LINES, COLS);
    if (!fits_) return;
    paint_shown();
    place_cursor();
    send();
}

// The colour of every attribute is worked out once.
void TerminalScreen::setup_colours() noexcept {
    palette_ = Palette::MONO;
    if (has_colors() && start_color() == OK) palette_ = palette_for(COLORS, COLOR_PAIRS);
    for (int attribute = 0; attribute < 0x100; ++attribute)
        colours_[attribute] = cell_colour(static_cast<uint8_t>(attribute), palette_);
}

// The terminal is cleared to blank cells in one go where it can be, and the other
// cells are painted; otherwise every cell is.
void TerminalScreen::paint_shown() {
    static const Cells blank = [] {
        Cells cells;
        cells.fill(BLANK);
        return cells;
    }();
    const bool cleared = bytes_->clear(colours_[BLANK >> 8]);
    paint_runs(shown_, cleared ? &blank : nullptr);
}

void TerminalScreen::show_too_small() noexcept { mvwaddnstr(stdscr, 0, 0, TOO_SMALL, COLS); }

void TerminalScreen::place_cursor() {
    if (cursor_visible_ && fits_) bytes_->move_to(cursor_row_, cursor_column_);
}

void TerminalScreen::send() noexcept {
    if (bytes_->size() == 0) return;
    write_all(STDOUT_FILENO, bytes_->bytes(), bytes_->size());
    bytes_->take_bytes();
}

void TerminalScreen::arm_restore() noexcept {
    // CAN first: it ends any escape sequence the terminal may be in the middle of.
    char leave[LEAVE_CAPACITY] = "\030";
    terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tigetstr("sgr0"));
    if (other_keys_requested_)
        terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, OTHER_KEYS_OFF);
    terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tigetstr("rmkx"));
    terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tigetstr("cnorm"));
    terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tigetstr("rmcup"));
    if (!alternate_screen_ && has_capability("clear"))
        terminal_restore::append_without_padding(leave, LEAVE_CAPACITY, tigetstr("clear"));
    terminal_restore::arm(leave);
}
