#include "launcher/state/EventSource.h"

namespace {
constexpr uint8_t LEFT_BUTTON = 0x01;
constexpr uint8_t RIGHT_BUTTON = 0x02;
}  // namespace

uint16_t EventSource::wait_event() noexcept {
    for (;;) {
        idler_->idle();
        if (keyboard_->key_ready()) return keyboard_->read_key();
        if (mouse_->present()) {
            uint16_t event = poll_mouse();
            if (event != 0) return event;
        }
    }
}

uint16_t EventSource::poll_mouse() noexcept {
    MouseState state;
    mouse_->state(state);
    row_ = state.row;
    column_ = state.column;
    uint8_t pressed = static_cast<uint8_t>(state.buttons & ~buttons_);
    buttons_ = state.buttons;
    if (pressed & LEFT_BUTTON) {
        uint16_t t = clock_->ticks();
        double_flag_ = 0;
        if (static_cast<uint16_t>(t - click_time_) < DOUBLE_CLICK_TICKS && row_ == click_row_) {
            double_flag_ = 1;
            // Moved back out of reach, so that a third quick click starts a new pair.
            t = static_cast<uint16_t>(t - DOUBLE_CLICK_TICKS);
        }
        click_time_ = t;
        click_row_ = row_;
        return EVENT_CLICK;
    }
    if (pressed & RIGHT_BUTTON) return EVENT_RIGHT_BUTTON;
    if (mouse_->has_wheel() && state.wheel != 0)
        return state.wheel < 0 ? EVENT_WHEEL_UP : EVENT_WHEEL_DOWN;
    return 0;
}

bool EventSource::wait_second_click() noexcept {
    mouse_->left_presses();
    uint16_t t0 = clock_->ticks();
    for (;;) {
        if (mouse_->left_presses() > 0) {
            click_row_ = -1;
            MouseState state;
            mouse_->state(state);
            buttons_ = state.buttons;
            return true;
        }
        if (static_cast<uint16_t>(clock_->ticks() - t0) >= DOUBLE_CLICK_TICKS) return false;
    }
}
