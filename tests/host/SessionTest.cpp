/*
 * Checks how a session of the simulated console ends and how its button script runs. A TestHost
 * starts a console with its clock at zero, or at the time a restart carried over, and host::Sleep
 * moves that clock on. host::Run carries out a program and reports why it ended. Callbacks and
 * devices append to g_log, so one string shows what happened and in which order.
 */
#include "host/Session.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/os/OSMemory.h"
#include "host/os/OSSystem.h"
#include "host/os/OSThread.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using Cause = host::Ending::Cause;

constexpr host::Ticks kSecond = host::kTicksPerSecond;

std::string g_log;

void WaitLong()
{
    host::Sleep(100 * kSecond);
}

void LogButtons()
{
    g_log.clear();
    OSSetPowerCallback([] { g_log += "power@" + std::to_string(host::Now() / host::kTicksPerMillisecond) + ' '; });
    OSSetResetCallback([] { g_log += "reset@" + std::to_string(host::Now() / host::kTicksPerMillisecond) + ' '; });
}

TEST(Session, EndsFromTheMainThreadAWorkerOrAnInterrupt)
{
    const struct {
        void (*program)();
        Cause expected;
    } cases[] = {
        {[] {}, Cause::Returned},
        {OSShutdownSystem, Cause::PowerOff},
        {[] {
             OSThread worker;
             OSCreateThread(
                 &worker, [](void*) { OSReturnToMenu(); }, nullptr, kOSMainThreadPriority);
             OSResumeThread(&worker);
             // The worker ends the session while the main thread still holds this mask, so the
             // check of OSEnableInterrupts below also shows that interrupts are given back.
             const OSInterruptMask mask;
             WaitLong();
         },
         Cause::ReturnToMenu},
        {[] {
             OSSetResetCallback([] { OSRestart(0); });
             host::PressResetButton();
             WaitLong();
         },
         Cause::Restart},
    };
    for (const auto& c : cases) {
        const TestHost console;
        EXPECT_EQ(host::Run(c.program).cause, c.expected);

        // The processor is still in order, and the abandoned wait has been forgotten.
        EXPECT_TRUE(OSIsMainThread());
        EXPECT_TRUE(OSEnableInterrupts());
        // The abandoned wait would have ended at 100 seconds. Sleeping past that and finding
        // exactly 200 shows that it neither woke this sleep early nor moved the clock.
        host::Sleep(200 * kSecond);
        EXPECT_EQ(host::Now(), 200 * kSecond);
    }
}

TEST(Session, StopsEachDeviceOnceLastFirstAndLeavesNoInterruptBehind)
{
    // It has to outlive the first console, whose end must cancel it. The next console sleeps far
    // past the one second it was due at, and no "!" may appear.
    host::Interrupt line([] { g_log += '!'; });
    g_log.clear();
    {
        const TestHost console;
        const host::Device first{.stop = [] { g_log += '1'; }};
        host::Attach(first);
        host::Attach({.stop = [] { g_log += '2'; }, .memoryChanged = [](const void*, size_t) { g_log += 'm'; }});
        // The same device is attached twice, yet the log may have just one "1", after the "2" of
        // the device attached later.
        host::Attach(first);
        DCFlushRange(&line, sizeof line);
        line.RaiseAt(kSecond);
    }
    const TestHost next;
    WaitLong();
    EXPECT_EQ(g_log, "m21");
}

TEST(Session, ASignalToEndIsThePowerButton)
{
    const TestHost console({.unattended = false});
    OSSetPowerCallback(OSShutdownSystem);
    // The signal comes before the program runs and has to take effect during it; otherwise the
    // sleep would finish and the cause would be Returned.
    std::raise(SIGTERM);
    EXPECT_EQ(host::Run([] { host::Sleep(5 * kSecond); }).cause, Cause::PowerOff);
}

TEST(Script, RunsItsLinesOnTimeAndEndsWithThePowerButton)
{
    const TestHost console({.script = "# a comment\n\n0.25 reset\r\n  1.5\treset  # another\n1.5 reset"});
    LogButtons();
    host::Sleep(kSecond * 3 / 10);
    EXPECT_TRUE(OSGetResetButtonState());
    host::Sleep(kSecond / 10);
    EXPECT_FALSE(OSGetResetButtonState());
    // The script's end presses the power button at the time of its last line, so both resets at
    // 1500 are logged before it.
    WaitLong();
    EXPECT_EQ(g_log, "reset@250 reset@1500 reset@1500 power@1500 ");
}

TEST(Script, GoesOnWhereItWasAfterARestart)
{
    host::Settings settings{.script = "1 reset\n3 reset\n"};
    {
        const TestHost console(settings);
        EXPECT_EQ(OSGetResetCode(), 0u);
        OSSetResetCallback([] { OSRestart(25); });
        // The restart carries the code and the clock over to the second console, which must not
        // run the line at one second again.
        settings.restart = host::Run(WaitLong).restart;
    }
    const TestHost console(settings);
    EXPECT_EQ(OSGetResetCode(), 25u);
    EXPECT_EQ(host::Now(), kSecond);
    LogButtons();
    WaitLong();
    EXPECT_EQ(g_log, "reset@3000 power@3000 ");
}

TEST(Script, ABadLineIsNamedBeforeAnythingRuns)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"1 reset\n\n2 dance", "script:3: \"dance\" is not one of the commands: .*power"},
        {"1", "script:1: \"\" is not one of the commands"},
        {"power", "script:1: \"power\" is not a time"},
        {"1s power", "\"1s\" is not a time"},
        {"-1 power", "\"-1\" is not a time"},
        {"nan power", "\"nan\" is not a time"},
        {"1e300 power", "\"1e300\" is not a time"},
        {"2 reset\n1 power", "script:2: \"1\" is earlier"},
        {"1 power now", "\"power\" takes no argument"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(host::Start({.script = c.script}), testing::ExitedWithCode(1), c.message);
}

}  // namespace
