/*
 * Checks locking, joining, priorities and failed creation of threads. The main thread gives others
 * their turn with ZRThread_Yield, and Worker leaves letters in the shared log that show how far it
 * has come.
 */
#include "platform/core/ZRThread.h"

#include "platform/core/ZRCritical.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Shared {
    std::string log;
    ZRCritical lock;
    bool stop = false;
};

void Worker(void* argument)
{
    Shared& shared = *static_cast<Shared*>(argument);
    {
        const ZRCritical::Scope scope(shared.lock);
        // A '?' in the log would mean that the worker is taken for the main thread.
        shared.log += ZRThread::IsMainThread() ? '?' : 'w';
    }
    while (!shared.stop)
        ZRThread::YieldTime(10);
    // Written before ExitDelete, which ends the thread.
    shared.log += 'e';
    ZRThread::ExitDelete();
}

TEST(ZRThread, WaitsForTheLockAndIsJoinedOnlyOnceItHasEnded)
{
    const TestHost console;
    Shared shared;
    shared.lock.Init();
    ZRThread thread;
    ASSERT_TRUE(thread.Create(Worker, CTHREAD_PRIORITY::Normal, &shared));
    ZRThread_Yield(1);
    // The thread has not been started yet, so waiting for it must return at once.
    thread.WaitForObject();

    shared.lock.Enter();
    thread.Start();
    // The worker runs now but is stuck at the lock. Leaving the lock does not switch to it either,
    // so the log stays empty until the main thread yields.
    ZRThread_Yield(3);
    shared.lock.Leave();
    EXPECT_EQ(shared.log, "");
    ZRThread_Yield(1);
    EXPECT_EQ(shared.log, "w");

    shared.stop = true;
    thread.WaitForObject();
    EXPECT_EQ(shared.log, "we");
}

TEST(ZRThread, OnlyLevelsAboveNormalPreemptTheMainThread)
{
    const TestHost console;
    for (int level = 0; level <= 8; ++level) {
        bool ran = false;
        ZRThread thread;
        thread.Create([](void* flag) { *static_cast<bool*>(flag) = true; }, CTHREAD_PRIORITY{level}, &ran);
        thread.Start();
        // Normal is level 3. Higher levels run before Start returns, level 3 waits for the yield,
        // and lower ones do not get a turn even then.
        EXPECT_EQ(ran, level > 3) << level;
        ZRThread_Yield(1);
        EXPECT_EQ(ran, level >= 3) << level;
    }
}

TEST(ZRThread, CreateSaysWhenNoThreadWasMade)
{
    const TestHost console;
    // Level 8 is the highest, so 9 is refused.
    EXPECT_FALSE(ZRThread().Create(Worker, CTHREAD_PRIORITY{9}));

    std::array<ZRThread, 32> threads;
    size_t made = 0;
    for (ZRThread& thread : threads)
        made += thread.Create(Worker, CTHREAD_PRIORITY::Normal);
    EXPECT_GE(made, 6u);  // what the game runs while a movie plays
    EXPECT_LT(made, threads.size());
}

}  // namespace
