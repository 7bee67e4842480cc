#pragma once

#include <cstdint>
#include <span>

// The console has one processor. It runs the most urgent thread that is ready, and changes threads only when the
// running one yields, waits, or wakes a more urgent one. The records below are plain handles that own nothing.

/// 0 is the most urgent priority and 31 the least.
constexpr int32_t kOSMainThreadPriority = 16;

struct OSThread {
    uint32_t id = 0;  ///< 0 until the thread is created.
};

/// Makes a suspended thread with a stack of the host's. False for a bad priority, or if no more threads can be had.
bool OSCreateThread(OSThread* thread, void (*entry)(void*), void* argument, int32_t priority);

/// Suspensions are counted. A thread may suspend itself.
void OSSuspendThread(OSThread* thread);
void OSResumeThread(OSThread* thread);

/// Ends a thread wherever it stands, without running its destructors, and releases its mutexes. Harmless on a thread
/// that has ended or was never created.
void OSCancelThread(OSThread* thread);

/// Ends the calling thread, as returning from its entry does.
[[noreturn]] void OSExitThread();

/// Waits until the thread has ended.
void OSJoinThread(OSThread* thread);
bool OSIsThreadTerminated(const OSThread* thread);
bool OSIsMainThread();

/// Gives the other threads of the same priority their turn. When all of them do nothing but yield, time passes.
void OSYieldThread();

/// Something to wait for. A sleeper wakes only through OSWakeupThread, which wakes all of them.
struct OSThreadQueue {};

/// May be called with interrupts masked: the mask belongs to the thread, and does not hold while it sleeps.
void OSSleepThread(OSThreadQueue* queue);
void OSWakeupThread(OSThreadQueue* queue);

/// A lock that its owner may take again. It also works while the host is not running.
struct OSMutex {
    uint32_t owner = 0;
    uint32_t depth = 0;
    bool contended = false;
};

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
void OSUnlockMutex(OSMutex* mutex);

using OSMessage = void*;

/// Whether to wait for room or for a message. An interrupt handler must not.
enum class OSMessageWait { NoBlock, Block };

struct OSMessageQueue {
    std::span<OSMessage> slots;
    uint32_t first = 0;
    uint32_t count = 0;
    OSThreadQueue senders;
    OSThreadQueue receivers;
};

void OSInitMessageQueue(OSMessageQueue* queue, std::span<OSMessage> slots);
bool OSSendMessage(OSMessageQueue* queue, OSMessage message, OSMessageWait wait);
bool OSReceiveMessage(OSMessageQueue* queue, OSMessage* message, OSMessageWait wait);

/// Each answers whether interrupts were enabled before, which is what OSRestoreInterrupts takes.
bool OSDisableInterrupts();
bool OSEnableInterrupts();
bool OSRestoreInterrupts(bool enabled);

/// Masks interrupts for its lifetime.
class OSInterruptMask {
public:
    OSInterruptMask() : m_wereEnabled(OSDisableInterrupts()) {}
    OSInterruptMask(const OSInterruptMask&) = delete;
    OSInterruptMask& operator=(const OSInterruptMask&) = delete;
    ~OSInterruptMask() { OSRestoreInterrupts(m_wereEnabled); }

private:
    bool m_wereEnabled;
};
