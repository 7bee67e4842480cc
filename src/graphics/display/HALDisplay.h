#pragma once

#include "graphics/display/ZRDisplay.h"
#include "graphics/display/hal/FrameQueue.h"
#include "host/graphics/GXColor.h"
#include "host/os/OSThread.h"
#include "host/video/RenderModes.h"
#include "platform/core/HeapArray.h"

/// The console's side of the display: the video mode, two external frame buffers, and the pacing of frames.
///
/// A break point stands between each frame's drawing and its copy. The frame is released past it as soon as its target
/// is not the buffer on the screen; the retrace that then finds the frame's token flips the buffers, which releases the
/// next frame. So a copy never lands on the screen, and the game is never more than two frames ahead.
class HALDisplay {
public:
    /// `flags` are DisplayFlags. False if the main heap has no room for the buffers.
    bool Init(uint32_t flags);

    /// Harmless when the display is not running.
    bool Shutdown();

    bool BeginFrame();
    bool EndFrame();
    static void WaitForRetrace();

    const GXRenderModeObj& GetRenderMode() const { return *m_mode; }
    bool IsAspect16x9() const;

    void SetBackgroundColour(GXColor colour);
    GXColor GetBackgroundColour() const { return m_background; }

    /// Whole tiles, from the second heap.
    static HeapArray<uint8_t> AllocateFrameBufferCopyMem(int32_t width, int32_t height, uint32_t bytesPerPixel);

    /// Writes a part of the frame as RGBA8 tiles.
    static void CopyFrameBufferToMemory(uint8_t* destination, const ZRDisplay::Rect& rect);

    /// Has BeginFrame report the graphics processor's state after each wait.
    void SetCheckForHang(bool check) { m_checkForHang = check; }

private:
    static void VIPreCallback(uint32_t retraceCount);
    static void VIPostCallback(uint32_t retraceCount);
    static void BPCallback();
    static void CleanupThread(void*);

    bool AllocateBuffers();
    void SetUpCopies();
    void ShowFirstBuffer();
    void StartPacing();
    void SetFullViewport() const;

    /// Releases the oldest queued frame.
    void SetNextBreakPt();

    void* OtherBuffer(const void* buffer) const;

    const GXRenderModeObj* m_mode = nullptr;
    uint32_t m_flags = 0;
    GXColor m_background{};
    bool m_running = false;
    bool m_checkForHang = false;

    HeapArray<uint8_t> m_fifoMemory;
    HeapArray<uint8_t> m_bufferA;
    HeapArray<uint8_t> m_bufferB;
    void* m_drawTarget = nullptr;
    void* m_displayedBuffer = nullptr;

    FrameQueue m_frameQueue;   ///< Frames that have not been released. The break point is armed while there is one.
    FrameQueue m_doneQueue;    ///< Released frames, for the clean-up thread to retire.
    bool m_gpWaiting = false;  ///< The oldest frame stands at its break point, its target being on the screen.
    bool m_flipped = false;
    uint16_t m_lastToken = 0;
    uint16_t m_nextToken = 1;

    OSThread m_cleanupThread;
    OSThreadQueue m_waitingDoneRender;  ///< Every release wakes it.
};
