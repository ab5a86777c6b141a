// Draws a picker: a framed list of entries over a cleared screen, with the title in
// the frame and the entry counter in the title bar. Holds the frame, not owned.
#pragma once
#include <cstdint>

#include "foundation/ListCursor.h"
#include "foundation/ScreenFrame.h"
#include "launcher/catalogue/ValueList.h"

class PickerPainter {
public:
    explicit PickerPainter(ScreenFrame& frame) noexcept : frame_(&frame) {}

    // The frame spans columns left to right on rows 1 to 23; entries from row 2.
    void draw(const ListCursor& cursor, const ValueList& entries, int16_t left, int16_t right,
              const char* title) noexcept;

private:
    ScreenFrame* frame_;
};
