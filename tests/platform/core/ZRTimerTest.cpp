/*
 * Checks that the timer's units agree and that its named stopwatches add up their runs, with time
 * passed by SleepMilliseconds.
 */
#include "platform/core/ZRTimer.h"

#include "host/os/Interrupt.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

void SleepMilliseconds(int64_t count)
{
    host::Sleep(count * host::kTicksPerMillisecond);
}

TEST(ZRTimer, ItsUnitsAgree)
{
    const TestHost console;
    const ZRTimer timer;
    SleepMilliseconds(1500);
    EXPECT_DOUBLE_EQ(timer.GetTime(), 252'504'001.5);
    // The count does not fit into 32 bits and wraps, here to 3395898332.
    EXPECT_EQ(timer.GetTimeInMilliseconds(), static_cast<uint32_t>(252'504'001'500));
    EXPECT_EQ(timer.GetTimeInMicroseconds(), static_cast<uint32_t>(252'504'001'500'000));
}

TEST(ZRTimer, StopwatchesSumTheirRunsAndDropOneOverWhichTheClockWraps)
{
    const TestHost console;
    ZRTimer timer;
    EXPECT_EQ(timer.TimerCreate("draw"), 0);
    // A name may be used twice. Starting, stopping and removing by name then act on the first one.
    EXPECT_EQ(timer.TimerCreate("draw"), 1);
    // The last run is one short of 2^32 ms, so the clock ends 1 ms below where it started and the
    // run is dropped. The total stays 5 + 7 = 12.
    for (const int64_t run : {int64_t{5}, int64_t{7}, int64_t{UINT32_MAX}}) {
        timer.TimerStart("draw");
        SleepMilliseconds(run);
        timer.TimerStop("Draw");
        timer.TimerStop("draw");
    }
    EXPECT_EQ(timer.Stopwatches()[0].total, 12u);
    EXPECT_EQ(timer.Stopwatches()[0].runs, 2u);

    timer.TimerRemove("none");
    timer.TimerRemove("draw");
    ASSERT_EQ(timer.Stopwatches().size(), 1u);
    EXPECT_EQ(timer.Stopwatches()[0].runs, 0u);
}

}  // namespace
