/*
 * Runs one console thread through its life: Create sets it up suspended, Start lets it run, Join
 * waits for its end and the destructor cancels it.
 */
#pragma once

#include "host/os/OSThread.h"
#include "platform/core/ZRThread.h"

#include <iterator>

/// A worker on the console: one of its threads, which does not outlive this record.
class HALThread {
public:
    HALThread() = default;
    // No copies, because the system works with the thread record at its own address.
    HALThread(const HALThread&) = delete;
    HALThread& operator=(const HALThread&) = delete;
    ~HALThread() { OSCancelThread(&m_thread); }

    bool Create(ZRThread::Entry entry, CTHREAD_PRIORITY priority, void* argument)
    {
        const auto level = static_cast<size_t>(priority);
        // A negative priority becomes huge in the cast, so this one test guards both ends of the
        // table.
        return level < std::size(ThreadPriorities) &&
               OSCreateThread(&m_thread, entry, argument, ThreadPriorities[level]);
    }

    void Start()
    {
        m_started = true;
        OSResumeThread(&m_thread);
    }

    void Join()
    {
        // A thread that was never resumed would never end, and the wait would last for ever.
        if (m_started)
            OSJoinThread(&m_thread);
    }

    static void Yield() { OSYieldThread(); }
    [[noreturn]] static void Exit() { OSExitThread(); }
    static bool IsMainThread() { return OSIsMainThread(); }

private:
    /// The console's priority for each level.
    static constexpr int32_t ThreadPriorities[] = {31, 25, 18, kOSMainThreadPriority, 10, 8, 0, 0, 0};

    OSThread m_thread;
    bool m_started = false;
};
