/*
 * Turns draws and copies into OpenGL work and brings each finished picture to the window. Draw
 * queues a mesh with its program, textures and uniforms, and whatever copies or resizes the frame
 * buffer flushes that queue first. CopyToDisplay takes the picture into m_finished, and the
 * retrace handler then asks for the swap. On a software renderer the measured times go back to
 * m_drawingSize, which FitFrameBuffer asks for the size of the frames to come.
 */
#include "host/graphics/pipeline/Pipeline.h"

#include "host/Device.h"
#include "host/audio/SoundOutput.h"
#include "host/graphics/GraphicsCounters.h"
#include "host/video/LateSwap.h"
#include "host/video/VI.h"

#include <SDL_events.h>
#include <epoxy/gl.h>

#include <string_view>
#include <utility>

namespace host {
namespace {

// Not a smart pointer: at the process's exit there may be no context left to delete the objects in.
Pipeline* g_pipeline = nullptr;

void Close()
{
    // The function that the constructor handed over holds a pointer to the pipeline, so it has to
    // go first.
    ShowPicturesFromMemory({});
    delete g_pipeline;
    g_pipeline = nullptr;
    g_drawState = {};
}

void HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        g_pipeline->Show();
}

void HandleMemoryChange(const void* start, size_t size)
{
    g_pipeline->Textures().MemoryChanged(start, size);
}

void HandleRetrace()
{
    g_pipeline->ShowAtRetrace();
}

uint32_t OneOffs()
{
    // One sum serves for both counters, since HandOverFrame only asks whether it has changed.
    return g_graphicsCounters.programsCompiled + g_graphicsCounters.texturesUploaded;
}

/// Mesa's renderers that draw on the processor.
bool IsSoftwareRenderer()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe") || renderer.starts_with("Software");
}

}  // namespace

Pipeline& Pipeline::Get()
{
    // The pipeline's members create OpenGL objects as they are constructed, so the window comes
    // first. The handlers use g_pipeline without a test, so they are attached last.
    if (!g_pipeline) {
        OpenWindow();
        g_pipeline = new Pipeline;
        Attach(
            {.stop = Close, .handleEvent = HandleEvent, .memoryChanged = HandleMemoryChange, .retrace = HandleRetrace});
    }
    return *g_pipeline;
}

Pipeline* Pipeline::Find()
{
    return g_pipeline;
}

Pipeline::Pipeline() : m_drawingSize(HasWindow() && IsSoftwareRenderer())
{
    if (m_drawingSize.Adapts()) {
        m_timer.emplace();
        // The picture is read back when its time comes, which waits for the driver as a swap would.
        ShowPicturesFromMemory([this](std::vector<uint32_t>& pixels) { return m_shown->Download(pixels); });
    }
    constexpr GXColor kBlack{0, 0, 0, 255};
    m_black.Fill(kBlack);
    m_finished.Fill(kBlack);
    // This sets the scale that ToPixels works with, so it has to come before the finished size is
    // worked out.
    FitFrameBuffer();
    const Rect displayed = m_frameBuffer.ToPixels(g_drawState.copy.displaySource);
    m_finishedSize = {displayed.width, displayed.height};
}

void Pipeline::Draw(const Mesh& mesh)
{
    DrawState& state = g_drawState;
    if (mesh.triangles.empty() || state.raster.cull == GXCullMode::All)
        return;
    // Taken before the program is looked up, so that a compile for this very draw already shows as
    // a change in the count.
    if (m_timer && !m_frameStart)
        m_frameStart = {FrameTimer::Now(), OneOffs()};

    const Program& program = m_programs.Get(state.recipe);
    DrawSetUp setUp{.program = program.name, .raster = state.raster};
    for (int map = 0; map < kMaxMaps; ++map) {
        if (program.maps[map])
            setUp.maps[map] = m_textures.GetBinding(map);
    }
    state.uniforms.positionMatrix = state.positionMatrices[state.currentMatrix];
    state.uniforms.normalMatrix = state.normalMatrices[state.currentMatrix];
    if (state.recipe.indirect)
        SetWarpedTexelSizes();
    m_draws.Add(setUp, state.uniforms, mesh);
}

void Pipeline::SetWarpedTexelSizes()
{
    for (int i = 0; i < g_drawState.recipe.stageCount; ++i) {
        const Stage& stage = g_drawState.recipe.stages[i];
        // The slot of a stage that is passed over keeps whatever it held.
        if (stage.warp == Warp::None || stage.map >= kMaxMaps)
            continue;
        const Size size = m_textures.GetSize(stage.map);
        // Two stages share a Float4. Stage 5 has the last two components of texelSizes[2], and a
        // map 256 texels wide puts 1/256 in the first of them.
        Float4& pair = g_drawState.uniforms.texelSizes[i / 2];
        pair[i % 2 * 2] = 1.0f / static_cast<float>(size.width);
        pair[i % 2 * 2 + 1] = 1.0f / static_cast<float>(size.height);
    }
}

void Pipeline::FitFrameBuffer()
{
    // The queued draws belong to the buffer at its old size, and a change of size would leave it
    // cleared.
    m_draws.Flush();
    const Area& displayed = g_drawState.copy.displaySource;
    Size pixels{static_cast<int>(displayed.width), static_cast<int>(displayed.height)};
    if (HasWindow()) {
        const Rect picture = PicturePixels();
        pixels = m_drawingSize.Choose({picture.width, picture.height});
    }
    m_frameBuffer.Fit(displayed, pixels, g_drawState.copy.clear);
}

void Pipeline::CopyTo(Image& image, const Area& source, bool clear)
{
    m_draws.Flush();
    m_frameBuffer.CopyTo(image, source, clear ? std::optional(g_drawState.copy.clear) : std::nullopt);
}

void Pipeline::CopyToTexture(void* texels, bool clear)
{
    const CopyState& copy = g_drawState.copy;
    if (!texels || copy.textureWidth == 0 || copy.textureHeight == 0)
        return;
    Image& image = m_textures.ClaimForCopy(texels, {copy.textureWidth, copy.textureHeight}, copy.textureFormat);
    CopyTo(image, copy.textureSource, clear);
    // Set after every copy, for plain formats too: the copy may have traded the image's texture
    // for the frame buffer's, which brings its own swizzle.
    image.SampleAlphaOnly(copy.textureFormat == GXTexFormat::CopyAlpha8);
}

void Pipeline::CopyToDisplay(bool clear)
{
    // The window still shows the previous picture until its time comes, and may read it from m_finished then.
    if (HasWindow())
        AwaitLateSwap();
    // Needs the scale that the frame was drawn at, so it comes before FitFrameBuffer can change
    // it.
    const Rect displayed = m_frameBuffer.ToPixels(g_drawState.copy.displaySource);
    m_finishedSize = {displayed.width, displayed.height};
    CopyTo(m_finished, g_drawState.copy.displaySource, clear);
    m_textures.EndFrame();
    if (HasWindow()) {
        PutInWindow();
        m_waitingForRetrace = true;
    }
    HandOverFrame();

    // Only now can the frame buffer follow the window's size without losing anything.
    if (clear)
        FitFrameBuffer();
}

void Pipeline::HandOverFrame()
{
    // The start is taken away even if the frame goes untimed, so that the next frame's first draw
    // sets its own.
    const std::optional<FrameStart> start = std::exchange(m_frameStart, std::nullopt);
    // With a count of 12 at the first draw and 13 here, something was compiled or uploaded in
    // between, and the frame is left out of the measures.
    if (m_timer && start && start->oneOffs == OneOffs())
        m_timer->EndFrame(start->time);
    // Comes after EndFrame, so that the timestamp query goes to the driver along with the frame.
    glFlush();
    if (m_timer) {
        if (const std::optional<double> seconds = m_timer->Collect())
            m_drawingSize.Measured(*seconds);
    }
}

void Pipeline::Show()
{
    if (!HasWindow())
        return;
    PutInWindow();
    // A late swap that is already waiting will show what was just put in the window, so a second
    // one is not needed.
    if (!IsLateSwapWaiting())
        SwapWindow();
    m_waitingForRetrace = false;
}

void Pipeline::PutInWindow()
{
    // Only a pointer is kept, so m_finished must not change before the swap has read it. That is
    // why CopyToDisplay waits for a late swap.
    m_shown = IsPictureBlack() ? &m_black : &m_finished;
    if (!ShowsPicturesFromMemory())
        m_frameBuffer.BlitToWindow(*m_shown, PicturePixels());
}

void Pipeline::ShowAtRetrace()
{
    // Clearing the mark here shows a frame once; a retrace without a new frame leaves the window
    // alone.
    if (!std::exchange(m_waitingForRetrace, false))
        return;
    // The picture is seen when the sound of its frame is heard.
    SwapWindowAfter(SoundDeviceDelay());
}

Picture Pipeline::ReadFinishedFrame() const
{
    Picture picture{m_finishedSize.width, m_finishedSize.height, m_finished.Download()};
    // A blank frame comes back as a single texel, which is repeated here: at 640 by 480, one pixel
    // is followed by 307,199 copies. For other frames the count already fits.
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height, GXColor(picture.pixels.front()));
    return picture;
}

}  // namespace host
