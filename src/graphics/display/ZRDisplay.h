#pragma once

#include "platform/core/HeapArray.h"

#include <cstdint>
#include <memory>
#include <optional>

class HALDisplay;

/// The bits of the display's flags. This console acts on Wide and AntiAliased only: its own settings decide the rest.
enum DisplayFlags : uint32_t {
    kDisplayForce60Hz = 0x10,
    kDisplayForce30Hz = 0x20,
    kDisplayFullScreen = 0x40,
    kDisplayWide = 0x100,
    kDisplayAntiAliased = 0x1000,
    kDisplayProgressive = 0x4000,
    kDisplayProgressiveSoft = 0x8000,
};

/// The television picture: chooses the video mode, and paces the frames to one a retrace.
class ZRDisplay {
public:
    struct Rect {
        int32_t x, y, width, height;
    };

    ZRDisplay();
    ~ZRDisplay();

    /// The command line overrides the virtual size and adds to the flags. The real size is the video mode's, whatever
    /// is asked for. False if the main heap has no room for the frame buffers.
    bool Init(int32_t width, int32_t height, int32_t virtualWidth, int32_t virtualHeight, uint32_t copyBytesPerPixel,
              uint32_t flags);
    bool Shutdown();

    /// Sleeps when two frames already wait for the television.
    bool BeginFrame();

    /// Sends the frame on its way, and clears the frame buffer to the background colour.
    bool EndFrame();

    /// Sleeps until the television starts its next picture.
    void WaitForRetrace();

    bool IsInFrame() const { return m_inFrame; }

    /// The number of frames begun.
    uint32_t GetFrameCount() const { return m_frameCount; }

    /// The frame buffer's size in pixels.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

    /// The size of the space in which 2D layout and viewports are given.
    int32_t GetVirtualWidth() const { return m_virtualWidth; }
    int32_t GetVirtualHeight() const { return m_virtualHeight; }

    /// True when the console is set to a wide picture and the flags allow one.
    bool IsAspect16x9() const;

    /// The alpha is only remembered: the frame buffer's is always cleared to 0.
    void SetBackgroundColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void GetBackgroundColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const;

    /// Has the next EndFrame copy a rectangle, which must lie within the frame, into the copy buffer, as RGBA8 tiles.
    void RequestFrameBufferCopy(const Rect& rect) { m_copyRequest = rect; }
    const uint8_t* GetCopyBuffer() const { return m_copyBuffer.data(); }

    HALDisplay* GetHAL() const { return m_hal.get(); }

private:
    std::unique_ptr<HALDisplay> m_hal;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_virtualWidth = 0;
    int32_t m_virtualHeight = 0;
    uint32_t m_frameCount = 0;
    bool m_inFrame = false;

    std::optional<Rect> m_copyRequest;
    HeapArray<uint8_t> m_copyBuffer;
};
