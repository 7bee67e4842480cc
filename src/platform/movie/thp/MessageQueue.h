#pragma once

#include "host/os/OSThread.h"

/// Passes pointers to at most N buffers between threads. Whoever has last received a buffer owns it.
template <class T, size_t N>
class MessageQueue {
public:
    MessageQueue() { OSInitMessageQueue(&m_queue, m_slots); }
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    /// There is always room, so an interrupt handler may send too.
    void Send(T* buffer) { OSSendMessage(&m_queue, buffer, OSMessageWait::NoBlock); }

    T* Wait() { return Receive(OSMessageWait::Block); }

    /// Null if nothing is there.
    T* Poll() { return Receive(OSMessageWait::NoBlock); }

private:
    T* Receive(OSMessageWait wait)
    {
        OSMessage message = nullptr;
        OSReceiveMessage(&m_queue, &message, wait);
        return static_cast<T*>(message);
    }

    OSMessage m_slots[N];
    OSMessageQueue m_queue;
};
