// The PC timer from the system's local time: about 18.2 ticks a second since local
// midnight, starting again at 0 each midnight, and the local date.
#pragma once
#include <cstdint>

#include "foundation/Clock.h"

// Ticks in a day, as the BIOS counts them (0x1800B0).
constexpr uint32_t TICKS_PER_DAY = 1573040;

// The tick count at that many milliseconds after midnight (0..86399999).
uint32_t ticks_at(uint32_t milliseconds_since_midnight) noexcept;

// A date packed as DOS does; years before 1980 give 1980-01-01, after 2107 2107-12-31.
uint16_t dos_date(int year, int month, int day) noexcept;

class SystemClock final : public Clock {
public:
    uint32_t milliseconds() override;
    uint16_t ticks() override;
    uint16_t today() override;
};
