#include "launcher/screens/ScreenStatusBox.h"

namespace {
constexpr int16_t BOX_TOP = 10, BOX_LEFT = 18, BOX_BOTTOM = 12, BOX_RIGHT = 61;
constexpr int16_t TEXT_ROW = 11, TEXT_COLUMN = 20;
constexpr int16_t TEXT_MAX = 40;
}  // namespace

void ScreenStatusBox::show(const char* text) {
    frame_->hide_mouse();
    Canvas* canvas = frame_->canvas();
    canvas->box(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT, attr::FRAME);
    int16_t index = canvas->put_text_at(TEXT_ROW, TEXT_COLUMN, text, TEXT_MAX, attr::TEXT);
    canvas->fill_blank(index, Canvas::cell_index(TEXT_ROW, BOX_RIGHT), attr::TEXT);
    frame_->end_drawing();
}
