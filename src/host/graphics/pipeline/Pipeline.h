#pragma once

#include "host/graphics/Picture.h"
#include "host/graphics/pipeline/DrawQueue.h"
#include "host/graphics/pipeline/FrameBuffer.h"
#include "host/graphics/pipeline/ProgramCache.h"
#include "host/graphics/pipeline/TextureCache.h"
#include "host/graphics/pipeline/VertexAssembler.h"

namespace host {

/// The graphics processor, made of OpenGL: it draws and copies as g_drawState says.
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

    /// Sizes the frame buffer so that the displayed rectangle has the window's resolution.
    void FitFrameBuffer();

    void CopyToTexture(void* texels, bool clear);
    void CopyToDisplay(bool clear);

    /// Puts the finished frame in the window, if there is one.
    void Show();

    Picture ReadFinishedFrame() const;

private:
    void CopyTo(Image& image, const Area& source, bool clear);
    void SetWarpedTexelSizes();

    FrameBuffer m_frameBuffer;
    DrawQueue m_draws{m_frameBuffer};
    TextureCache m_textures{m_draws};
    ProgramCache m_programs;
    VertexAssembler m_vertices;
    Image m_black;
    Image m_finished;
    Size m_finishedSize;  ///< The image itself is a single texel when the frame was blank.
};

}  // namespace host
