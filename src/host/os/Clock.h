#pragma once

#include <cstdint>

/// The one time base. It is virtual in an unattended run: it stands still while the program computes and jumps ahead
/// when the program waits. Otherwise it is the machine's clock, steered by the sound device.
namespace host {

using Ticks = int64_t;

constexpr Ticks kTicksPerSecond = 60'750'000;
constexpr Ticks kTicksPerMillisecond = kTicksPerSecond / 1000;

constexpr Ticks SecondsToTicks(double seconds)
{
    return static_cast<Ticks>(seconds * kTicksPerSecond + 0.5);
}

constexpr double TicksToSeconds(Ticks ticks)
{
    return static_cast<double>(ticks) / kTicksPerSecond;
}

/// The time since the console was turned on. It never steps backwards. Any of the machine's threads may ask.
Ticks Now();

/// From now on the real clock runs at `rate` times the machine's, with no jump, and any hold ends. Any of the machine's
/// threads may call.
void SetClockRate(double rate);
double ClockRate();

/// The real clock stands still from now on for `length` of the machine's time, then runs on at its rate, with no jump.
/// The hold ends by itself, whatever else happens. Any of the machine's threads may call.
void HoldClock(Ticks length);

/// Sets the clock to `uptime`, and the calendar to the local date, or to a fixed one if time is virtual.
void StartClock(bool isVirtual, Ticks uptime);

/// Comes back at `time`, having run nothing meanwhile. This is the processor's idle state; others use Sleep.
void IdleUntil(Ticks time);

}  // namespace host
