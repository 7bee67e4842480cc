/*
 * Times two basic thread operations of the host: waking a sleeping thread, and taking and
 * releasing a mutex that no other thread wants.
 */
#include "host/os/OSThread.h"
#include "tests/support/TestHost.h"

#include <benchmark/benchmark.h>

namespace {

/// There and back: two switches.
void WakeAnUrgentThread(benchmark::State& state)
{
    const TestHost console;
    OSThreadQueue queue;
    OSThread sleeper;
    const auto sleepForEver = [](void* on) {
        for (;;)
            OSSleepThread(static_cast<OSThreadQueue*>(on));
    };
    // A lower number is more urgent, so each wake-up switches to the sleeper at once, and its next
    // sleep switches back.
    OSCreateThread(&sleeper, sleepForEver, &queue, kOSMainThreadPriority - 1);
    OSResumeThread(&sleeper);
    for (auto _ : state)
        OSWakeupThread(&queue);
}
BENCHMARK(WakeAnUrgentThread);

/// What every allocation from a heap pays.
void LockAndUnlock(benchmark::State& state)
{
    OSMutex mutex;
    for (auto _ : state) {
        OSLockMutex(&mutex);
        OSUnlockMutex(&mutex);
    }
}
BENCHMARK(LockAndUnlock);

}  // namespace
