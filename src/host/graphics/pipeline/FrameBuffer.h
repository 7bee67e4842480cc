#pragma once

#include "host/graphics/pipeline/DrawState.h"
#include "host/graphics/pipeline/Image.h"

#include <optional>

namespace host {

/// The embedded frame buffer: colour, alpha and depth, addressed in the console's pixels but as fine as the window.
///
/// A software driver pays dearly for every pass over the whole picture, so a copy that takes everything and clears it
/// trades images instead, a copy of a blank buffer is a single texel, and a clear waits for the next draw.
class FrameBuffer {
public:
    FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    ~FrameBuffer();

    /// Makes `displayed` come to `pixels` real pixels. A change of size leaves the buffer cleared.
    void Fit(const Area& displayed, Size pixels, const ClearValue& clear);

    Rect ToPixels(const Area& area) const;

    /// Readies the buffer for OpenGL's draw calls.
    void BeginDrawing();

    void CopyTo(Image& image, const Area& source, std::optional<ClearValue> clear);

    /// Stretches an image over the picture's place in the window's back buffer.
    void BlitToWindow(const Image& image, const Rect& picture);

private:
    Rect Bounds() const { return {0, 0, m_color.GetSize().width, m_color.GetSize().height}; }
    void Bind();
    void ClearBars(const Rect& picture);
    void Clear(const Rect& rect, const ClearValue& value);

    Image m_color;
    uint32_t m_depth = 0;
    uint32_t m_drawTarget = 0;  ///< The framebuffer object of m_color and m_depth.
    uint32_t m_copyTarget = 0;  ///< A framebuffer object for the other end of a blit.
    float m_scaleX = 1;
    float m_scaleY = 1;
    std::optional<ClearValue> m_blank;  ///< What the whole buffer counts as holding, until it is next drawn into.
};

}  // namespace host
