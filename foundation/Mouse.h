// A mouse that reports text cells, two buttons and a wheel.
#pragma once
#include <cstdint>

struct MouseState {
    int16_t row = 0;
    int16_t column = 0;
    uint8_t buttons = 0;  // bit 0 left, bit 1 right
    int8_t wheel = 0;     // movement since the last query; negative when turned up
};

class Mouse {
public:
    virtual ~Mouse() = default;
    // True when a mouse is there; until then, and without one, show, hide and
    // shutdown do nothing.
    virtual bool init() = 0;
    virtual bool present() = 0;
    virtual bool has_wheel() = 0;
    virtual void shutdown() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void state(MouseState& out) = 0;
    // Presses of the left button since the last call.
    virtual int16_t left_presses() = 0;
};
