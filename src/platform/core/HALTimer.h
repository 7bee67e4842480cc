/*
 * Reads the console's clock and converts the ticks.
 */
#pragma once

#include "host/os/OSTime.h"

/// The console's time base in everyday units.
struct HALTimer {
    static double Seconds() { return static_cast<double>(OSGetTime()) / kOSTimerClock; }
    static uint32_t Milliseconds() { return static_cast<uint32_t>(OSTicksToMilliseconds(OSGetTime())); }
    // Keeps the low 32 bits, so it wraps to 0 after about 71.6 minutes.
    static uint32_t Microseconds() { return static_cast<uint32_t>(OSTicksToMicroseconds(OSGetTime())); }
};
