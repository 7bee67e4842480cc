#pragma once

#include <array>
#include <cstddef>

/// A frame whose drawing is complete and whose copy to the television is still to come.
struct QueuedFrame {
    void* end = nullptr;     ///< The place in the command queue between its drawing and its copy.
    void* target = nullptr;  ///< The external frame buffer that it is copied to.
};

/// A ring of five frames. Overrunning it, or taking from it while it is empty, stops the system.
class FrameQueue {
public:
    void Enqueue(const QueuedFrame& frame);
    QueuedFrame Dequeue();
    const QueuedFrame& Front() const;

    bool IsEmpty() const { return m_length == 0; }
    size_t Length() const { return m_length; }

private:
    std::array<QueuedFrame, 5> m_frames;
    size_t m_front = 0;
    size_t m_length = 0;
};
