#pragma once

#include "host/os/Clock.h"

#include <cstdint>

/// Ticks of the time base since the start of the year 2000, local time.
using OSTime = host::Ticks;

/// Ticks in a second: a quarter of the bus clock.
constexpr OSTime kOSTimerClock = host::kTicksPerSecond;

OSTime OSGetTime();

constexpr int64_t OSTicksToMilliseconds(OSTime ticks)
{
    return ticks / (kOSTimerClock / 1000);
}

/// A microsecond is not a whole number of ticks, but eight of them are.
constexpr int64_t OSTicksToMicroseconds(OSTime ticks)
{
    return ticks * 8 / (kOSTimerClock / 125'000);
}

/// The time of day.
struct OSCalendarTime {
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t millisecond;
};

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* time);
