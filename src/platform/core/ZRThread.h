#pragma once

#include <cstdint>

class HALThread;

/// From the least urgent to the most. The main thread runs at Normal, and the last three are the same on this console.
enum class CTHREAD_PRIORITY { Idle, Low, BelowNormal, Normal, AboveNormal, High, Highest, Critical, RealTime };

/// A worker thread. Threads of one priority take turns only when the running one yields or waits.
class ZRThread {
public:
    using Entry = void (*)(void* argument);

    ZRThread() = default;
    ZRThread(const ZRThread&) = delete;
    ZRThread& operator=(const ZRThread&) = delete;

    /// Ends the thread where it stands, if it is still running.
    ~ZRThread();

    /// Makes the thread, suspended. False if none could be made.
    bool Create(Entry entry, CTHREAD_PRIORITY priority, void* argument = nullptr);

    void Start();

    /// Waits until the thread has ended, so tell it to end first. Returns at once if it was never started.
    void WaitForObject();

    /// Yields the calling thread `count` times. It measures no time.
    static void YieldTime(uint32_t count);

    /// Ends the calling thread, as returning from its entry does.
    [[noreturn]] static void ExitDelete();

    /// Whether the caller is the main thread, the only one that may draw.
    static bool IsMainThread();

private:
    HALThread* m_hal = nullptr;
};

/// Yields the calling thread `count` times.
void ZRThread_Yield(uint32_t count);
