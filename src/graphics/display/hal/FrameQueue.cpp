/*
 * Implements the fixed ring that holds frames between drawing and display, panicking on misuse.
 */
#include "graphics/display/hal/FrameQueue.h"

#include "host/os/OSSystem.h"

void FrameQueue::Enqueue(const QueuedFrame& frame)
{
    if (m_length == m_frames.size())
        OSPanic(__FILE__, __LINE__, "queue overflow");
    // With the front at 4 and two frames held, the new one goes to (4 + 2) % 5 = 1.
    m_frames[(m_front + m_length++) % m_frames.size()] = frame;
}

QueuedFrame FrameQueue::Dequeue()
{
    if (IsEmpty())
        OSPanic(__FILE__, __LINE__, "queue underflow");
    const QueuedFrame frame = Front();
    m_front = (m_front + 1) % m_frames.size();
    --m_length;
    return frame;
}

const QueuedFrame& FrameQueue::Front() const
{
    if (IsEmpty())
        OSPanic(__FILE__, __LINE__, "queue_top: queue empty");
    return m_frames[m_front];
}
