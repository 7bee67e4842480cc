/*
 * Tests the clock in its two modes: virtual time, in which a session starts at a fixed date, and
 * real time, which a TestHost follows when unattended is false. The real-time tests hold the clock
 * against readings of the machine's steady clock and check bounds, since exact durations can't be
 * expected there.
 */
#include "host/os/Interrupt.h"
#include "host/os/OSTime.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Clock, VirtualTimeStartsAtTheSameNoonInEverySession)
{
    for (int session = 0; session < 2; ++session) {
        const TestHost console;
        EXPECT_EQ(OSGetTime() / kOSTimerClock, 252'504'000);  // from 2000-01-01 to 2008-01-01 12:00

        // Noon plus 13:02:03.25 is 01:02:03.250 on the next day. The second session would start
        // from there if the first one's time were kept.
        host::Sleep(host::SecondsToTicks(13 * 3600 + 2 * 60 + 3.25));
        OSCalendarTime time;
        OSTicksToCalendarTime(OSGetTime(), &time);
        EXPECT_EQ(std::tuple(time.hour, time.minute, time.second, time.millisecond), std::tuple(1, 2, 3, 250));
    }
}

TEST(Clock, RealTimeFollowsTheRateAndNeverStepsBack)
{
    const TestHost console({.unattended = false});
    host::Ticks last = host::Now();
    for (int i = 0; i < 1000; ++i) {
        host::SetClockRate(i % 2 ? 0.5 : 2.0);
        const host::Ticks now = host::Now();
        ASSERT_GE(now, last);
        last = now;
    }

    // The clock now runs at half speed. A busy machine can only make the sleep longer.
    const auto start = std::chrono::steady_clock::now();
    host::Sleep(20 * host::kTicksPerMillisecond);
    // 20 ms at half speed take 40 ms of real time; the bound leaves 1 ms to spare.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(39));
}

TEST(Clock, RealTimeStandsStillForAHoldWhichEndsByItselfOrAtANewRate)
{
    using namespace std::chrono_literals;
    using MachineClock = std::chrono::steady_clock;
    const TestHost console({.unattended = false});
    host::HoldClock(host::SecondsToTicks(60));
    const host::Ticks held = host::Now();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(host::Now(), held);
    // Setting a rate ends the hold long before its 60 s are over.
    host::SetClockRate(1.0);
    std::this_thread::sleep_for(20ms);
    EXPECT_GT(host::Now(), held);

    // It runs on by what the machine's clock did after the hold, whenever exactly the hold began and the reading came.
    constexpr auto kHold = 20ms;
    const auto beforeHold = MachineClock::now();
    host::HoldClock(host::SecondsToTicks(std::chrono::duration<double>(kHold).count()));
    const host::Ticks start = host::Now();
    const auto holdBegun = MachineClock::now();
    std::this_thread::sleep_for(3 * kHold);
    const auto beforeReading = MachineClock::now();
    const double ran = host::TicksToSeconds(host::Now() - start);
    const auto afterReading = MachineClock::now();
    const auto seconds = [](MachineClock::duration duration) {
        return std::chrono::duration<double>(duration).count();
    };
    // The hold began between beforeHold and holdBegun, and the clock was read between
    // beforeReading and afterReading, so these differences are the least and the most that may
    // have run, about 40 ms. The 1e-6 s allows for rounding.
    EXPECT_GE(ran, seconds(beforeReading - holdBegun - kHold) - 1e-6);
    EXPECT_LE(ran, seconds(afterReading - beforeHold - kHold) + 1e-6);
}

}  // namespace
