// The help screen's drawing: the table of keys (HelpLines.h) in a frame over the screen
// that was shown, rows 2 to 22, scrollable, with a status line.
#pragma once
#include <cstdint>

#include "foundation/ScreenFrame.h"
#include "launcher/screens/HelpLines.h"

// Number of rows of the help table (23).
int16_t help_row_count() noexcept;
// Rows of the table shown at once.
constexpr int16_t HELP_VISIBLE_ROWS = 21;

class HelpPainter {
public:
    explicit HelpPainter(ScreenFrame& frame) noexcept : frame_(&frame) {}
    // Draws the table from row `scroll` on.
    void draw(int16_t scroll) noexcept;

private:
    void draw_line(int16_t row, const HelpLine& line) noexcept;

    ScreenFrame* frame_;
};
