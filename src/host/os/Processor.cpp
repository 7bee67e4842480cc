#include "host/os/Processor.h"

#include "host/os/Fiber.h"
#include "host/os/Interrupt.h"
#include "host/os/OSSystem.h"
#include "host/os/OSThread.h"

#include <algorithm>
#include <array>
#include <utility>

namespace host {
namespace {

constexpr size_t kMaxThreads = 16;
constexpr int32_t kLeastUrgentPriority = 31;
constexpr uint32_t kMainThreadId = 1;

// A thread that has yielded or polled this often with nothing happening is taken to be waiting for something. A frame
// stays well below both counts, so it never loses time to them.
constexpr uint32_t kYieldsBeforeIdle = 4;
constexpr uint32_t kPollsBeforeIdle = 64;

// Such a thread may be waiting for the clock itself, so it gets to look at least this often.
constexpr Ticks kLongestSpinIdle = 4 * kTicksPerMillisecond;

struct Thread {
    uint32_t id = 0;  ///< 0 for a free slot. Never used twice, so a stale handle finds nothing.
    int32_t priority = kOSMainThreadPriority;
    uint64_t turn = 0;  ///< Among equals, the lowest runs first.
    uint32_t suspensions = 0;
    const OSThreadQueue* waitingFor = nullptr;
    Interrupt* alarm = nullptr;  ///< The one that ends a Sleep.
    bool interruptsEnabled = true;
    uint32_t idleYields = 0;
    uint32_t idlePolls = 0;
    void (*entry)(void*) = nullptr;
    void* argument = nullptr;
    Fiber fiber;

    bool IsReady() const { return id != 0 && suspensions == 0 && !waitingFor; }
};

constinit std::array<Thread, kMaxThreads> g_threads{Thread{.id = kMainThreadId}};
constinit Thread& g_mainThread = g_threads[0];
constinit Thread* g_running = &g_threads[0];
uint32_t g_lastId = kMainThreadId;
uint64_t g_lastTurn = 0;
bool g_inInterrupt = false;
void (*g_escape)() = nullptr;

/// Woken when a contended mutex is released and when a thread ends. Each sleeper checks whether that was its own.
OSThreadQueue g_released;

Thread* Find(uint32_t id)
{
    const auto found = std::find_if(g_threads.begin(), g_threads.end(), [&](const Thread& t) { return t.id == id; });
    return id != 0 && found != g_threads.end() ? &*found : nullptr;
}

Thread* MostUrgentReady()
{
    Thread* best = nullptr;
    for (Thread& thread : g_threads) {
        if (thread.IsReady() &&
            (!best || std::pair(thread.priority, thread.turn) < std::pair(best->priority, best->turn)))
            best = &thread;
    }
    return best;
}

void SendToBack(Thread& thread)
{
    thread.turn = ++g_lastTurn;
}

void NoteProgress(Thread& thread)
{
    thread.idleYields = 0;
    thread.idlePolls = 0;
}

Thread* LongestSleeper(const OSThreadQueue* queue)
{
    Thread* first = nullptr;
    for (Thread& thread : g_threads) {
        if (thread.waitingFor == queue && (!first || thread.turn < first->turn))
            first = &thread;
    }
    return first;
}

/// The sleepers line up behind the threads that are ready, in the order in which they fell asleep.
void MakeReady(const OSThreadQueue* queue)
{
    while (Thread* thread = LongestSleeper(queue)) {
        thread->waitingFor = nullptr;
        SendToBack(*thread);
    }
}

/// Runs the first interrupt if it was due by `time`.
bool DeliverOne(Ticks time)
{
    Interrupt* interrupt = Interrupt::First();
    if (!interrupt || interrupt->DueTime() > time)
        return false;

    const bool wereEnabled = std::exchange(g_running->interruptsEnabled, false);
    g_inInterrupt = true;
    interrupt->Deliver();
    g_inInterrupt = false;
    g_running->interruptsEnabled = wereEnabled;
    std::for_each(g_threads.begin(), g_threads.end(), NoteProgress);
    return true;
}

/// With no thread ready, the processor takes interrupts until one is.
Thread& AwaitReadyThread()
{
    for (;;) {
        if (Thread* thread = MostUrgentReady())
            return *thread;
        if (!Interrupt::First())
            OSPanic(__FILE__, __LINE__, "deadlock: every thread waits, and no interrupt is pending");
        IdleUntil(Interrupt::First()->DueTime());
        DeliverOne(Now());
    }
}

/// Gives the processor to the thread that should have it. An interrupt handler finishes first.
void Reschedule()
{
    if (g_inInterrupt)
        return;
    Thread& next = AwaitReadyThread();
    if (&next != g_running)
        std::exchange(g_running, &next)->fiber.SwitchTo(next.fiber);
    if (g_escape)
        std::exchange(g_escape, nullptr)();
}

void DeliverDueInterrupts()
{
    if (g_inInterrupt || !g_running->interruptsEnabled || !Interrupt::First())
        return;
    const Ticks now = Now();
    while (DeliverOne(now))
        Reschedule();
}

/// Lets time pass for threads that can do nothing but look again.
void IdleWhileSpinning()
{
    const Ticks limit = Now() + kLongestSpinIdle;
    const Interrupt* first = Interrupt::First();
    IdleUntil(first ? std::min(first->DueTime(), limit) : limit);
    std::for_each(g_threads.begin(), g_threads.end(), NoteProgress);
}

bool AllPeersAreSpinning()
{
    return std::all_of(g_threads.begin(), g_threads.end(), [](const Thread& thread) {
        return !thread.IsReady() || thread.priority != g_running->priority || thread.idleYields > kYieldsBeforeIdle;
    });
}

void AbandonWait(Thread& thread)
{
    if (thread.alarm)
        std::exchange(thread.alarm, nullptr)->Cancel();
    thread.waitingFor = nullptr;
    thread.suspensions = 0;
}

/// The stack stays until the slot is used again, for the thread may still be running on it.
void Retire(Thread& thread)
{
    AbandonWait(thread);
    thread.id = 0;
    MakeReady(&g_released);
}

void RunThread()
{
    g_running->entry(g_running->argument);
    OSExitThread();
}

}  // namespace

void Poll()
{
    if (g_inInterrupt)
        return;
    if (++g_running->idlePolls > kPollsBeforeIdle)
        IdleWhileSpinning();
    DeliverDueInterrupts();
}

void Sleep(Ticks duration)
{
    OSThreadQueue queue;
    Interrupt alarm([](void* sleeper) { OSWakeupThread(static_cast<OSThreadQueue*>(sleeper)); }, &queue);
    alarm.RaiseAfter(duration);
    g_running->alarm = &alarm;
    OSSleepThread(&queue);
    g_running->alarm = nullptr;
}

void EscapeToMainThread(void (*escape)())
{
    g_inInterrupt = false;
    AbandonWait(g_mainThread);
    g_mainThread.interruptsEnabled = true;
    if (g_running == &g_mainThread) {
        escape();
    } else {
        Retire(*g_running);
        g_escape = escape;
        std::exchange(g_running, &g_mainThread)->fiber.SwitchTo(g_mainThread.fiber);
    }
    __builtin_unreachable();
}

void StopProcessor()
{
    while (Interrupt* interrupt = Interrupt::First())
        interrupt->Cancel();
    for (Thread& thread : std::span(g_threads).subspan(1)) {
        Retire(thread);
        thread.fiber.Release();
    }
    g_mainThread.interruptsEnabled = true;
    NoteProgress(g_mainThread);
}

}  // namespace host

using namespace host;

bool OSCreateThread(OSThread* thread, void (*entry)(void*), void* argument, int32_t priority)
{
    const auto slot =
        std::find_if(g_threads.begin(), g_threads.end(), [](const Thread& t) { return t.id == 0 && &t != g_running; });
    if (priority < 0 || priority > kLeastUrgentPriority || slot == g_threads.end() || !slot->fiber.Prepare(RunThread))
        return false;

    slot->id = thread->id = ++g_lastId;
    slot->priority = priority;
    slot->suspensions = 1;
    slot->interruptsEnabled = true;
    slot->entry = entry;
    slot->argument = argument;
    NoteProgress(*slot);
    return true;
}

void OSSuspendThread(OSThread* thread)
{
    if (Thread* found = Find(thread->id)) {
        ++found->suspensions;
        Reschedule();
    }
}

void OSResumeThread(OSThread* thread)
{
    Thread* found = Find(thread->id);
    if (found && found->suspensions > 0 && --found->suspensions == 0) {
        SendToBack(*found);
        Reschedule();
    }
}

void OSCancelThread(OSThread* thread)
{
    if (Thread* found = Find(thread->id)) {
        Retire(*found);
        Reschedule();
    }
}

void OSExitThread()
{
    if (OSIsMainThread() || g_inInterrupt)
        OSPanic(__FILE__, __LINE__, "only a worker thread can exit");
    Retire(*g_running);
    Reschedule();
    __builtin_unreachable();
}

void OSJoinThread(OSThread* thread)
{
    while (!OSIsThreadTerminated(thread))
        OSSleepThread(&g_released);
}

bool OSIsThreadTerminated(const OSThread* thread)
{
    return !Find(thread->id);
}

bool OSIsMainThread()
{
    return g_running == &g_mainThread;
}

void OSYieldThread()
{
    if (g_inInterrupt)
        return;
    ++g_running->idleYields;
    if (AllPeersAreSpinning())
        IdleWhileSpinning();
    DeliverDueInterrupts();
    SendToBack(*g_running);
    Reschedule();
}

void OSSleepThread(OSThreadQueue* queue)
{
    if (g_inInterrupt)
        OSPanic(__FILE__, __LINE__, "an interrupt handler must not wait");
    g_running->waitingFor = queue;
    SendToBack(*g_running);
    NoteProgress(*g_running);
    Reschedule();
}

void OSWakeupThread(OSThreadQueue* queue)
{
    MakeReady(queue);
    Reschedule();
}

void OSInitMutex(OSMutex* mutex)
{
    *mutex = {};
}

void OSLockMutex(OSMutex* mutex)
{
    if (mutex->owner != g_running->id) {
        while (mutex->owner != 0 && Find(mutex->owner)) {
            mutex->contended = true;
            OSSleepThread(&g_released);
        }
        mutex->owner = g_running->id;
        mutex->depth = 0;
    }
    ++mutex->depth;
}

void OSUnlockMutex(OSMutex* mutex)
{
    if (mutex->owner != g_running->id || --mutex->depth > 0)
        return;
    mutex->owner = 0;
    if (std::exchange(mutex->contended, false))
        OSWakeupThread(&g_released);
}

bool OSDisableInterrupts()
{
    return std::exchange(g_running->interruptsEnabled, false);
}

bool OSEnableInterrupts()
{
    return OSRestoreInterrupts(true);
}

bool OSRestoreInterrupts(bool enabled)
{
    const bool wereEnabled = std::exchange(g_running->interruptsEnabled, enabled);
    // An urgent thread has usually been woken by one interrupt, and has to be done with it before the next arrives.
    if (g_running->priority >= kOSMainThreadPriority)
        DeliverDueInterrupts();
    return wereEnabled;
}
