#include "host/os/Interrupt.h"
#include "host/os/OSTime.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(Clock, VirtualTimeStartsAtTheSameNoonInEverySession)
{
    for (int session = 0; session < 2; ++session) {
        const TestHost console;
        EXPECT_EQ(OSGetTime() / kOSTimerClock, 252'504'000);  // from 2000-01-01 to 2008-01-01 12:00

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
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(39));
}

}  // namespace
