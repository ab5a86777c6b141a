// One stream of 16-bit events from the keyboard and the mouse. A key arrives as its
// BIOS code (KeyCodes.h); the mouse adds the codes below, and a newly pressed right
// button arrives as the Esc key, so it cancels wherever Esc does.
#pragma once
#include <cstdint>

#include "foundation/Clock.h"
#include "foundation/Idler.h"
#include "foundation/Keyboard.h"
#include "foundation/Mouse.h"

constexpr uint16_t EVENT_CLICK = 0xFF01;  // left button newly pressed
constexpr uint16_t EVENT_WHEEL_UP = 0xFF02;
constexpr uint16_t EVENT_WHEEL_DOWN = 0xFF03;
constexpr uint16_t EVENT_DOUBLE_CLICK = 0xFF04;  // made by ListRunner from a click
constexpr uint16_t EVENT_RIGHT_BUTTON = 0x011B;  // the Esc key code

// True for the four mouse codes above (the right button is the Esc key).
constexpr bool is_mouse_event(uint16_t event) {
    return event >= EVENT_CLICK && event <= EVENT_DOUBLE_CLICK;
}

// Two left clicks on the same row less than this many clock ticks apart make a
// double click.
constexpr uint16_t DOUBLE_CLICK_TICKS = 9;

// Built once by the application; keeps its click state for the whole run. Holds the
// services it is given without owning them.
class EventSource {
public:
    EventSource(Keyboard* keyboard, Mouse* mouse, Idler* idler, Clock* clock) noexcept
        : keyboard_(keyboard), mouse_(mouse), idler_(idler), clock_(clock) {}

    // Waits (idling) for the next key or mouse event; keys come before the mouse.
    uint16_t wait_event() noexcept;
    // Text cell of the mouse pointer at the last poll.
    int16_t pointer_row() const noexcept { return row_; }
    int16_t pointer_column() const noexcept { return column_; }
    // True when the last click completed a double click.
    bool was_double_click() const noexcept { return double_flag_ != 0; }
    bool shift_held() noexcept { return keyboard_->shift_down(); }
    // Waits up to DOUBLE_CLICK_TICKS, without idling, for another left press; true
    // when one came (the next click then starts a new pair).
    bool wait_second_click() noexcept;

private:
    // One look at the mouse: the event it gives, or 0 for none.
    uint16_t poll_mouse() noexcept;

    Keyboard* keyboard_;
    Mouse* mouse_;
    Idler* idler_;
    Clock* clock_;
    int16_t row_ = 0;
    int16_t column_ = 0;
    uint8_t buttons_ = 0;  // bit 0 left, bit 1 right, as at the last poll
    uint8_t double_flag_ = 0;
    uint16_t click_time_ = 0;  // Clock::ticks of the last counted click
    int16_t click_row_ = -1;   // row of the last counted click; -1 = none
};
