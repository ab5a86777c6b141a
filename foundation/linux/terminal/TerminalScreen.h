// The 80x25 code page 437 screen on a terminal. ncursesw sets the terminal up, reads
// its input and clears it after a resize; the cells live here, and flush sends the ones
// that changed itself, in one write (see CellBytes.h), and a resize paints them again
// without the program drawing. A terminal smaller than 80x25 shows one line asking for more room
// until it is large enough; a larger one shows the screen at its top left.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "foundation/Screen.h"
#include "foundation/linux/terminal/CellBytes.h"
#include "foundation/linux/terminal/TerminalColours.h"
#include "foundation/linux/terminal/TerminalInput.h"

class TerminalScreen final : public Screen, private TerminalResizeListener {
public:
    explicit TerminalScreen(TerminalInput& input) noexcept : input_(input) {}

    // Takes the terminal: a UTF-8 character type (C.UTF-8 when the environment names
    // none), the alternate screen, raw keys without echo or flow control, and a
    // cleared screen. A terminal that cannot be used (not a terminal, no description,
    // no cursor addressing) ends the program with a message on standard error and exit
    // status 2, before anything is drawn.
    void init() override;
    // Gives the terminal back as it was (also done on signals and at exit); a terminal
    // without an alternate screen is left cleared, with the cursor at the top left.
    void shutdown() override;
    void put(int16_t index, uint8_t character, uint8_t attribute) override;
    uint16_t get(int16_t index) override;
    void flush() override;
    void hide_cursor() override;
    void set_cursor(int16_t row, int16_t column) override;
    // Something was sent to the terminal around the cells (a picture in pixels): the
    // next flush sends before (may be empty), then paints every cell again.
    void repaint_next_flush(const char* before) noexcept {
        repaint_before_ = before;
        repaint_ = true;
    }

private:
    void terminal_resized() override;
    using Cells = std::array<uint16_t, SCREEN_CELLS>;
    void setup_colours() noexcept;
    // Paints the cells of `wanted` that differ from `present` (every cell when it is
    // null), row by row, in runs.
    void paint_runs(const Cells& wanted, const Cells* present);
    void paint_shown();
    void show_too_small() noexcept;
    void place_cursor();
    // Sends the bytes collected so far.
    void send() noexcept;
    void arm_restore() noexcept;

    TerminalInput& input_;
    Cells cells_{};
    Cells shown_{};
    bool active_ = false;
    bool fits_ = false;
    bool other_keys_requested_ = false;
    bool alternate_screen_ = false;
    Palette palette_ = Palette::MONO;
    std::array<CellColour, 0x100> colours_{};
    std::optional<CellBytes> bytes_;
    bool cursor_visible_ = true;
    int16_t cursor_row_ = 0;
    int16_t cursor_column_ = 0;
    void* terminal_ = nullptr;  // the library's SCREEN
    bool repaint_ = false;
    const char* repaint_before_ = "";
};
