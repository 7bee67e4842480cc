#pragma once

#include "host/graphics/Picture.h"
#include "host/graphics/pipeline/DrawQueue.h"
#include "host/graphics/pipeline/DrawingSize.h"
#include "host/graphics/pipeline/FrameBuffer.h"
#include "host/graphics/pipeline/FrameTimer.h"
#include "host/graphics/pipeline/ProgramCache.h"
#include "host/graphics/pipeline/TextureCache.h"
#include "host/graphics/pipeline/VertexAssembler.h"

#include <optional>

namespace host {

/// The graphics processor, made of OpenGL: it draws and copies as g_drawState says. A window takes up each finished
/// frame at the next retrace, as a television does.
class Pipeline {
public:
    /// Opens the window and the pipeline on first use. Both last until the host stops.
    static Pipeline& Get();

    /// Null while it is not open.
    static Pipeline* Find();

    Pipeline();

    VertexAssembler& Vertices() { return m_vertices; }
    TextureCache& Textures() { return m_textures; }

    void Draw(const Mesh& mesh);
    void Flush() { m_draws.Flush(); }

    /// Sizes the frame buffer so that the displayed rectangle has the window's resolution, or as much of it as the
    /// driver can draw in time.
    void FitFrameBuffer();

    void CopyToTexture(void* texels, bool clear);
    void CopyToDisplay(bool clear);

    /// Puts the finished frame in the window at once, if there is one.
    void Show();

    /// Shows the frame that was finished since the last retrace, if there is one.
    void ShowAtRetrace();

    Picture ReadFinishedFrame() const;

private:
    void CopyTo(Image& image, const Area& source, bool clear);
    /// Readies the window's next swap to show the finished frame, or black.
    void PutInWindow();
    void SetWarpedTexelSizes();
    /// Starts the driver on the frame, and times it while the drawing size adapts.
    void HandOverFrame();

    FrameBuffer m_frameBuffer;
    DrawQueue m_draws{m_frameBuffer};
    TextureCache m_textures{m_draws};
    ProgramCache m_programs;
    VertexAssembler m_vertices;
    Image m_black;
    Image m_finished;
    Size m_finishedSize;               ///< The image itself is a single texel when the frame was blank.
    bool m_waitingForRetrace = false;  ///< The window has been given a frame that it has not shown yet.
    const Image* m_shown = &m_black;   ///< What the window reads when it swaps, if it shows pictures from memory.

    DrawingSize m_drawingSize;
    std::optional<FrameTimer> m_timer;  ///< While the drawing size adapts.
    /// When the first draw of the frame under way came, on the driver's clock, and the compiles and uploads until then:
    /// a frame that has to wait for one of those says nothing of the drawing size.
    struct FrameStart {
        double time;
        uint32_t oneOffs;
    };
    std::optional<FrameStart> m_frameStart;
};

}  // namespace host
