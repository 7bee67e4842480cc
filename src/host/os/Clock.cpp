/*
 * Keeps the time base and the calendar date that belongs to its zero. A real reading is
 * extrapolated from an anchor, and a change of rate or a hold first moves that anchor to the
 * present reading, so the time never jumps. The virtual clock ignores the machine and, once
 * started, moves only in IdleUntil.
 */
#include "host/os/Clock.h"

#include "host/os/OSTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace host {
namespace {

using MachineClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int64_t kUnixTimeOfYear2000 = 946'684'800;
// The eight years from 2000 to 2007 include two leap years: 8 * 365 + 2 = 2922 days.
constexpr int64_t kVirtualStartDate = 2922 * kSecondsPerDay + kSecondsPerDay / 2;  // noon on 1 January 2008

/// The real clock is a straight line through its anchor, and stands at the anchor until the machine reaches it; the
/// virtual one is the anchor alone.
struct Clock {
    bool isVirtual = true;
    Ticks anchor = 0;
    MachineClock::time_point machineAnchor;
    double rate = 1.0;

    Ticks At(MachineClock::time_point machineTime) const
    {
        // During a hold the machine anchor lies in the future, and this test is what keeps the
        // clock still.
        if (isVirtual || machineTime <= machineAnchor)
            return anchor;
        return anchor + SecondsToTicks(Seconds(machineTime - machineAnchor).count() * rate);
    }
};

std::mutex g_clockMutex;
Clock g_clock;
OSTime g_powerOnDate = kVirtualStartDate * kTicksPerSecond;

OSTime LocalDate()
{
    timespec now{};
    timespec_get(&now, TIME_UTC);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Adding the zone's offset makes the count read as local wall time.
    return (now.tv_sec + local.tm_gmtoff - kUnixTimeOfYear2000) * kTicksPerSecond + SecondsToTicks(now.tv_nsec * 1e-9);
}

}  // namespace

Ticks Now()
{
    const std::lock_guard lock(g_clockMutex);
    return g_clock.isVirtual ? g_clock.anchor : g_clock.At(MachineClock::now());
}

void SetClockRate(double rate)
{
    const std::lock_guard lock(g_clockMutex);
    const auto machineNow = MachineClock::now();
    // Must come before the new rate is stored, since the time elapsed so far ran at the old one.
    g_clock.anchor = g_clock.At(machineNow);
    g_clock.machineAnchor = machineNow;
    g_clock.rate = rate;
}

void HoldClock(Ticks length)
{
    const std::lock_guard lock(g_clockMutex);
    const auto machineNow = MachineClock::now();
    g_clock.anchor = g_clock.At(machineNow);
    // A second hold replaces what is left of the first; they do not add up.
    g_clock.machineAnchor =
        machineNow + std::chrono::duration_cast<MachineClock::duration>(Seconds(TicksToSeconds(length)));
}

double ClockRate()
{
    const std::lock_guard lock(g_clockMutex);
    return g_clock.rate;
}

void StartClock(bool isVirtual, Ticks uptime)
{
    const std::lock_guard lock(g_clockMutex);
    // The rate is not named here, so it returns to 1.0.
    g_clock = {.isVirtual = isVirtual, .anchor = uptime, .machineAnchor = MachineClock::now()};
    // OSGetTime adds the uptime again, so the real calendar starts at the local date.
    g_powerOnDate = isVirtual ? kVirtualStartDate * kTicksPerSecond : LocalDate() - uptime;
}

void IdleUntil(Ticks time)
{
    if (g_clock.isVirtual) {
        const std::lock_guard lock(g_clockMutex);
        // A time already past leaves the clock where it is.
        g_clock.anchor = std::max(g_clock.anchor, time);
        return;
    }
    // The rate may change or a hold begin during the sleep, so the clock is asked again after each
    // one.
    for (Ticks now = Now(); now < time; now = Now())
        std::this_thread::sleep_for(Seconds(TicksToSeconds(time - now)));
}

}  // namespace host

OSTime OSGetTime()
{
    return host::g_powerOnDate + host::Now();
}

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* time)
{
    constexpr OSTime kDay = host::kSecondsPerDay * kOSTimerClock;
    // The remainder of a negative time is negative; adding a day mends that, so one second before
    // the epoch reads 23:59:59.
    const auto milliseconds = static_cast<int32_t>(OSTicksToMilliseconds((ticks % kDay + kDay) % kDay));
    const int32_t seconds = milliseconds / 1000;
    *time = {.hour = seconds / 3600,
             .minute = seconds / 60 % 60,
             .second = seconds % 60,
             .millisecond = milliseconds % 1000};
}
