/*
 * Exercises threads, interrupts, mutexes and message queues in virtual time, mostly by letting
 * each party append a letter to a shared log and comparing the order. Start runs a lambda as a
 * thread and Line makes one an interrupt's handler; Call is the bridge from the void pointer that
 * both pass. The test body is itself the main thread, so threads of equal or lower urgency run
 * when it yields, sleeps, joins or blocks.
 */
#include "host/os/Interrupt.h"
#include "host/os/OSThread.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace {

constexpr host::Ticks kMillisecond = host::kTicksPerMillisecond;
// A lower number is more urgent; the main thread's own priority lies between this and kLazy.
constexpr int32_t kUrgent = 8;
constexpr int32_t kEqual = kOSMainThreadPriority;
constexpr int32_t kLazy = 25;

class Processor : public testing::Test {
protected:
    using Body = std::function<void()>;

    static void Call(void* body) { (*static_cast<Body*>(body))(); }

    void Start(OSThread& thread, int32_t priority, Body body)
    {
        // A deque's elements stay where they are as it grows at the end, so the pointers handed
        // out here and in Line remain valid.
        ASSERT_TRUE(OSCreateThread(&thread, Call, &m_bodies.emplace_back(std::move(body)), priority));
        OSResumeThread(&thread);
    }

    host::Interrupt& Line(Body handler)
    {
        return m_lines.emplace_back(Call, &m_bodies.emplace_back(std::move(handler)));
    }

    std::string log;
    OSThread a, b, c;
    OSThreadQueue queue;

private:
    std::deque<Body> m_bodies;
    std::deque<host::Interrupt> m_lines;
    // Declared last and so destroyed first, while the threads, bodies and interrupt lines above
    // still exist.
    TestHost m_host;
};

TEST_F(Processor, UrgentThreadsPreemptEqualsTakeTurnsAndLazyOnesWait)
{
    const auto twoTurns = [&](char name) {
        return [&, name] {
            log += name;
            OSYieldThread();
            log += name;
        };
    };
    Start(c, kLazy, twoTurns('l'));
    Start(a, kEqual, twoTurns('a'));
    Start(b, kEqual, twoTurns('b'));
    OSThread urgent;
    Start(urgent, kUrgent, twoTurns('u'));
    for (int turn = 0; turn < 3; ++turn) {
        log += 'M';
        OSYieldThread();
    }
    OSJoinThread(&c);

    // The urgent thread ran to its end inside Start, its yield finding no equal to give way to.
    // The lazy one waits until the main thread blocks in the join.
    EXPECT_EQ(log, "uuMabMabMll");
    EXPECT_EQ(host::Now(), 0);
}

TEST_F(Processor, InterruptsComeInOrderAndOnlyWhereAllowed)
{
    Line([&] { log += '4'; }).RaiseAt(2 * kMillisecond);
    Line([&] { log += '1'; }).Raise();
    Line([&] {
        log += '2';
        OSEnableInterrupts();  // does not let the next one in
        log += '2';
    }).Raise();
    Line([&] { log += '3'; }).Raise();
    host::Interrupt& cancelled = Line([&] { log += 'x'; });
    cancelled.Raise();
    cancelled.Cancel();
    {
        const OSInterruptMask outer;
        {
            const OSInterruptMask inner;
        }
        // Neither the end of the inner mask nor a yield nor a poll may let an interrupt in while
        // the outer mask lasts.
        OSYieldThread();
        host::Poll();
        EXPECT_EQ(log, "");
    }
    EXPECT_EQ(log, "1223");

    // A thread that sleeps while masked does not hold them up, and wakes masked.
    const OSInterruptMask mask;
    host::Sleep(3 * kMillisecond);
    EXPECT_EQ(log, "12234");
    EXPECT_FALSE(OSDisableInterrupts());
    EXPECT_EQ(host::Now(), 3 * kMillisecond);
}

TEST_F(Processor, AnUrgentThreadFinishesWithOneInterruptBeforeTheNext)
{
    Start(a, kUrgent, [&] {
        for (;;) {
            OSSleepThread(&queue);
            // Switching interrupts back on could let the next one in; the expected log demands
            // that it wait until the thread sleeps again.
            OSRestoreInterrupts(OSDisableInterrupts());
            log += 't';
        }
    });
    for (int line = 0; line < 3; ++line) {
        Line([&] {
            OSWakeupThread(&queue);
            log += 'i';
        }).Raise();
    }
    host::Poll();
    EXPECT_EQ(log, "ititit");
}

TEST_F(Processor, YieldLoopsLetTimePassButCostAFrameNothing)
{
    int rounds = 0;
    const auto spin = [&] {
        for (;; ++rounds)
            OSYieldThread();
    };
    Start(a, kEqual, spin);
    Start(b, kEqual, spin);

    for (int frame = 1; frame <= 60; ++frame) {
        const host::Ticks start = host::Now();
        OSYieldThread();
        host::Poll();
        ASSERT_EQ(host::Now(), start);
        // The spinning threads never sleep, yet the time has to come out exact. The bounds below
        // allow them more than 2 and fewer than 100 rounds a frame on average.
        host::Sleep(16 * kMillisecond);
        ASSERT_EQ(host::Now(), frame * 16 * kMillisecond);
    }
    EXPECT_GT(rounds, 60 * 2);
    EXPECT_LT(rounds, 60 * 100);
}

TEST_F(Processor, SpinningOnAStatusReachesTheNextInterruptExactly)
{
    for (const auto spin : {host::Poll, OSYieldThread}) {
        // The extra 7 ticks keep the due time off a whole millisecond, so stepping past it would
        // show.
        const host::Ticks due = host::Now() + 50 * kMillisecond + 7;
        bool done = false;
        Line([&] { done = true; }).RaiseAt(due);
        while (!done)
            spin();
        EXPECT_EQ(host::Now(), due);
    }
}

TEST_F(Processor, AMutexIsRecursiveAndPassesOnWhenItsOwnerIsCancelled)
{
    OSMutex mutex;
    OSLockMutex(&mutex);
    // Locked twice, so a and b, which run at once and block, have to wait for the second unlock.
    OSLockMutex(&mutex);
    const auto lockForEver = [&](char name) {
        return [&, name] {
            OSLockMutex(&mutex);
            log += name;
            OSSleepThread(&queue);
        };
    };
    Start(a, kUrgent, lockForEver('a'));
    Start(b, kUrgent, lockForEver('b'));

    OSUnlockMutex(&mutex);
    EXPECT_EQ(log, "");
    OSUnlockMutex(&mutex);
    EXPECT_EQ(log, "a");
    OSCancelThread(&a);
    EXPECT_EQ(log, "ab");
}

TEST_F(Processor, MessagesKeepTheirOrderThroughAFullQueue)
{
    char letters[] = "abcde";
    OSMessage slots[2];
    OSMessageQueue messages;
    OSInitMessageQueue(&messages, slots);
    OSMessage message = nullptr;
    EXPECT_FALSE(OSReceiveMessage(&messages, &message, OSMessageWait::NoBlock));

    Start(a, kLazy, [&] {
        for (char* letter = letters; *letter; ++letter)
            OSSendMessage(&messages, letter, OSMessageWait::Block);
    });
    // Lets the lazy sender fill both slots and block on its third letter.
    host::Sleep(kMillisecond);
    EXPECT_FALSE(OSSendMessage(&messages, nullptr, OSMessageWait::NoBlock));
    // The length is tested first because a sixth receive would wait for ever.
    while (log.size() < 5 && OSReceiveMessage(&messages, &message, OSMessageWait::Block))
        log += *static_cast<char*>(message);
    EXPECT_EQ(log, "abcde");
}

TEST_F(Processor, AThreadCanBeCancelledInAnyStateAndItsSlotUsedAgain)
{
    const Body waits[] = {[&] { OSSuspendThread(&a); }, [&] { OSSleepThread(&queue); },
                          [] { host::Sleep(kMillisecond); }};
    for (int round = 0; round < 20; ++round) {
        for (const Body& wait : waits) {
            Start(a, kUrgent, [&] {
                wait();
                log += 'x';
            });
            EXPECT_FALSE(OSIsThreadTerminated(&a));
            OSCancelThread(&a);
            OSJoinThread(&a);

            // None of these may bring the cancelled thread back; 2 ms outlasts its own sleep of 1
            // ms.
            OSResumeThread(&a);
            OSWakeupThread(&queue);
            host::Sleep(2 * kMillisecond);
        }
    }
    EXPECT_EQ(log, "");
}

TEST_F(Processor, ADeadlockIsReportedInsteadOfHanging)
{
    // No other thread and no interrupt is there that could wake the queue.
    EXPECT_DEATH(OSSleepThread(&queue), "deadlock");
}

}  // namespace
