// The parts every launcher screen shares: the title bar on row 0 and the status or
// search line on row 24. It also brackets each redraw: the mouse pointer is hidden
// before a screen is drawn and shown again after the finished screen was flushed, so
// the pointer never leaves a stale cell behind.
#pragma once
#include <cstdint>

#include "foundation/Canvas.h"
#include "foundation/ListCursor.h"
#include "foundation/Mouse.h"

namespace attr {
constexpr uint8_t TITLE = 0x70;         // black on light grey
constexpr uint8_t SEARCH_HINT = 0x1E;   // yellow on blue
constexpr uint8_t SEARCH_TEXT = 0x1F;   // white on blue
constexpr uint8_t FRAME = 0x13;         // cyan on blue
constexpr uint8_t BOX_TEXT = 0x1F;
}  // namespace attr

// Draws on a canvas and hides and shows a mouse that it does not own.
class ScreenFrame {
public:
    ScreenFrame(Canvas* canvas, Mouse* mouse) noexcept : canvas_(canvas), mouse_(mouse) {}

    Canvas* canvas() const noexcept { return canvas_; }
    void hide_mouse() noexcept;
    // Flushes the screen, then shows the pointer: the last call of every drawing.
    void end_drawing() noexcept;
    // Hides the mouse and draws row 0: the text (at most 64 characters) and, from
    // column 68, the position and count of the cursor's list ("7/120", "0/0").
    void title_bar(const char* text, const ListCursor& cursor) noexcept;
    // Row 24: key names between '~' in red, the rest in black on grey.
    void status_line(const char* markup) noexcept;
    // Row 24 while a search is typed: the search text (at most 30 characters), an
    // underscore as its cursor, and the hint after it.
    void search_line(const char* search) noexcept;

private:
    Canvas* canvas_;
    Mouse* mouse_;
};
