// The status box of the screens: a framed line in the middle of the screen, drawn
// over whatever is shown and flushed at once.
#pragma once

#include "foundation/ScreenFrame.h"
#include "launcher/catalogue/StatusBox.h"

class ScreenStatusBox final : public StatusBox {
public:
    explicit ScreenStatusBox(ScreenFrame* frame) noexcept : frame_(frame) {}
    // Draws the box with the text (at most 40 characters) and shows it.
    void show(const char* text) override;

private:
    ScreenFrame* frame_;
};
