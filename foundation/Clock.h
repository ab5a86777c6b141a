// The PC timer: about 18.2 ticks a second since local midnight.
#pragma once
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Ticks since midnight times 55.
    virtual uint32_t milliseconds() = 0;
    // The low 16 bits of the ticks since midnight.
    virtual uint16_t ticks() = 0;
    // Today as a DOS packed date: ((year - 1980) << 9) | (month << 5) | day.
    virtual uint16_t today() = 0;
};
