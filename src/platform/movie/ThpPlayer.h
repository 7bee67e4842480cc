#pragma once

#include "platform/core/HeapArray.h"
#include "platform/movie/thp/THPDraw.h"

struct _Device;

/// Sees one movie through from the disc to the middle of the screen, and cleans up after it.
class ThpPlayer {
public:
    ThpPlayer() = default;
    ThpPlayer(const ThpPlayer&) = delete;
    ThpPlayer& operator=(const ThpPlayer&) = delete;
    ~ThpPlayer() { Stop(); }

    /// False, with nothing left behind, if the movie cannot start.
    bool Play(const _Device& device, const char* file, bool cancellable);

    /// Draws the current picture. True once the movie is over, for whatever reason.
    bool Update();

    /// Harmless when nothing plays.
    void Stop();

    bool IsCancellable() const { return m_cancellable; }

private:
    bool Start(const char* path);

    HeapArray<uint8_t> m_buffer;
    THPRect m_rect;
    bool m_cancellable = false;
    bool m_done = true;
};
