// Frames drawn straight through the host's graphics library. "Time" is the whole frame, the driver's threads included;
// "CPU" is the game thread's share, and "submit_ms" the part of that which comes before the driver.

#include "bench/FrameCounters.h"
#include "host/mtx/Mtx.h"
#include "tests/support/Canvas.h"

#include <cmath>
#include <numbers>

namespace {

// All attributes lie together in one record. Prepare passes the address of each member with
// sizeof(Vertex) as the stride, so one index picks the same vertex in all four arrays.
struct Vertex {
    float position[3];
    float normal[3];
    GXColor color;
    float texCoord[2];
};

// The indices have 16 bits, which limits a grid to 255 cells a side: 256 * 256 vertices use
// indices up to 65535.
struct Strip {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

/// A square grid as one strip, with `place` giving the vertex at (u, v).
Strip MakeGrid(int cells, Vertex (*place)(float u, float v))
{
    Strip strip;
    const auto side = static_cast<float>(cells);
    const auto at = [cells](int column, int row) { return static_cast<uint16_t>(row * (cells + 1) + column); };
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column)
            strip.vertices.push_back(place(static_cast<float>(column) / side, static_cast<float>(row) / side));
    }
    // The first and last index of each row are doubled, which joins the rows by triangles without
    // area. With one cell the row is 0, 0, 2, 1, 3, 3, whose only real triangles are 0-2-1 and
    // 2-1-3. A row adds 2 * (cells + 1) + 2 indices, an even number, so every row keeps the same
    // winding; an odd number would turn every other row over for culling.
    for (int row = 0; row < cells; ++row) {
        strip.indices.push_back(at(0, row));
        for (int column = 0; column <= cells; ++column)
            strip.indices.insert(strip.indices.end(), {at(column, row), at(column, row + 1)});
        strip.indices.push_back(at(cells, row + 1));
    }
    return strip;
}

// An upright ellipsoid, with u running round it and v from top to bottom. The normal is the point
// on the unit sphere before stretching, so its length is 1. The columns at u = 0 and u = 1
// coincide but stay separate vertices, so the texture can run from 0 to 1 without jumping back.
Vertex OnFigure(float u, float v)
{
    const float around = 2 * std::numbers::pi_v<float> * u;
    const float down = std::numbers::pi_v<float> * v;
    const float x = std::sin(down) * std::cos(around), y = std::cos(down), z = std::sin(down) * std::sin(around);
    return {{0.5f * x, 1.2f * y, 0.5f * z}, {x, y, z}, {255, 255, 255, 255}, {u, v}};
}

/// Fills the picture.
Vertex OnStage(float u, float v)
{
    // The sheet rises from z = -6 at the bottom to -2 at the top, and DrawStrip moves it 6 further
    // away. At the bottom, 12 away, a 45 degree view reaches about 4.97 down, just within the
    // sheet's 5.
    return {{16 * u - 8, 10 * v - 5, 4 * v * v - 6}, {0, 0, 1}, {200, 200, 200, 255}, {4 * u, 4 * v}};
}

// Draws the benchmark's frames from data built once. The constructor sets the state that all draws
// share (texture, vertex layout, colour stage), and each draw method sets what differs, so that
// they can follow one another in any frame. The graphics library is handed pointers into the
// members, so these must stay in place while drawing.
class Scene : public Canvas {
public:
    Scene()
    {
        GXInitTexObj(&m_texture, m_texels.data(), 128, 128, GXTexFormat::RGBA8, GXWrapMode::Repeat, GXWrapMode::Repeat,
                     false);
        GXSetTevOrder(0, 0, 0, GXChannel::ColorAlpha0);
        GXSetTevOp(0, GXTevMode::Modulate);
        for (const GXAttr attribute : {GXAttr::Position, GXAttr::Normal, GXAttr::Color0, GXAttr::TexCoord0})
            GXSetVtxDesc(attribute, GXAttrType::Index16);

        for (int i = 0; i < 600; ++i) {
            // The remainders keep each sprite, 16 wide and 20 high, within the picture: x is at
            // most 623 and y at most 459, so the far edges end at 639 and 479.
            const auto x = static_cast<float>(i * 53 % 624), y = static_cast<float>(i * 31 % 460);
            // Two triangles without shared vertices, hence six entries in m_sprites for each
            // sprite.
            for (const auto& [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
                m_sprites.push_back({{x + 16 * u, y + 20 * v, 0}, {}, {255, 255, 255, 128}, {u / 8, v / 8}});
        }
    }

    /// In runs of `batch`, each with its state set afresh.
    void DrawSprites(size_t count, size_t batch)
    {
        Mtx44 projection;
        // Top 0 and bottom 480 make y run downwards, so sprite positions are in pixels of a 640 by
        // 480 picture.
        C_MTXOrtho(projection, 0, 480, 0, 640, 0, -1000);
        // The count must be a multiple of the batch and at most 600, as the last run is drawn in
        // full: 600 in ones gives 600 runs, 300 in tens gives 30.
        for (size_t first = 0; first < count; first += batch) {
            GXSetProjection(projection, GXProjectionType::Orthographic);
            GXSetCullMode(GXCullMode::None);
            GXSetZMode(false, GXCompare::Always, true);
            GXSetBlendMode(GXBlendMode::Blend, GXBlendFactor::SourceAlpha, GXBlendFactor::InverseSourceAlpha);
            SetLights(0);
            // The arrays start at the run's own first vertex, so the index sequence can be the
            // same for every run.
            Prepare(&m_sprites[first * 6], 0, 0);
            GXBegin(GXPrimitive::Triangles, 0, static_cast<uint32_t>(batch * 6));
            GXWriteIndexSequence(static_cast<uint32_t>(batch * 6));
        }
    }

    /// A lit stage of 2,048 triangles and three figures of 1,152 each.
    void DrawWorld()
    {
        Mtx44 projection;
        C_MTXPerspective(projection, 45, 4.0f / 3, 1, 100);
        GXSetProjection(projection, GXProjectionType::Perspective);
        GXSetZMode(true, GXCompare::LessOrEqual, true);
        GXSetBlendMode(GXBlendMode::Blend, GXBlendFactor::One, GXBlendFactor::Zero);
        SetLights(1 | 2 | 4);
        // Set again in every call, because the figures leave front culling on and the stage is an
        // open sheet.
        GXSetCullMode(GXCullMode::None);
        DrawStrip(m_stage, 0);
        GXSetCullMode(GXCullMode::Front);
        for (const float x : {-2.0f, 0.0f, 2.0f})
            DrawStrip(m_figure, x);
    }

    // The copy also clears the frame buffer, so it has to come before anything that should stay in
    // the picture.
    void CopyShadowMap()
    {
        GXSetTexCopySrc(0, 0, 640, 480);
        GXSetTexCopyDst(640, 480, GXTexFormat::RGBA8);
        GXCopyTex(m_shadowMap.data(), true);
    }

private:
    // With a mask of 0 lighting is off and the vertex colour passes unchanged. Otherwise the
    // vertex colour is the material that the lights in the mask shine on.
    static void SetLights(uint32_t mask)
    {
        GXSetChanCtrl(GXChannel::Color0, mask != 0, GXColorSource::Register, GXColorSource::Vertex, mask,
                      GXDiffuseFn::Clamp, GXAttnFn::None);
    }

    void Prepare(const Vertex* vertices, float x, float z)
    {
        Mtx placement;
        PSMTXTrans(placement, x, 0, z);
        GXLoadPosMtxImm(placement, GXPosMtx::Matrix0);
        GXLoadTexObj(&m_texture, 0);
        GXSetArray(GXAttr::Position, vertices->position, sizeof(Vertex));
        GXSetArray(GXAttr::Normal, vertices->normal, sizeof(Vertex));
        GXSetArray(GXAttr::Color0, &vertices->color, sizeof(Vertex));
        GXSetArray(GXAttr::TexCoord0, vertices->texCoord, sizeof(Vertex));
    }

    void DrawStrip(const Strip& strip, float x)
    {
        Prepare(strip.vertices.data(), x, -6);
        GXBegin(GXPrimitive::TriangleStrip, 0, static_cast<uint32_t>(strip.indices.size()));
        GXWriteIndices(strip.indices);
    }

    const std::vector<uint8_t> m_texels = SolidTexels({200, 150, 100, 255}, 128, 128);
    // Four bytes for each of the 640 * 480 texels that CopyShadowMap writes.
    std::vector<uint8_t> m_shadowMap = std::vector<uint8_t>(640 * 480 * 4);
    const Strip m_stage = MakeGrid(32, OnStage);
    const Strip m_figure = MakeGrid(24, OnFigure);
    // Filled only in the constructor; growing it later could move the vertices away from the
    // pointers given to GXSetArray.
    std::vector<Vertex> m_sprites;
    GXTexObj m_texture;
};

void HostFrame(benchmark::State& state, void (*draw)(Scene&))
{
    using Clock = std::chrono::steady_clock;
    Scene scene;
    // One frame is drawn and finished beforehand, so that first-use work such as compiling
    // programs falls before the counters are reset.
    draw(scene);
    Canvas::Finish();
    host::g_graphicsCounters = {};

    std::chrono::duration<double, std::milli> submitting{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        draw(scene);
        // The clock is read before GXCopyDisp, which leaves the end of the frame out of submit_ms
        // but not out of the benchmark's own time.
        submitting += Clock::now() - start;
        GXCopyDisp(nullptr, true);
    }
    CountFrames(state, submitting);
}

// Leaves only the cost of ending a frame, a base to compare the other two with.
void DrawNothing(Scene&) {}

void Draw600Sprites(Scene& scene)
{
    scene.DrawSprites(600, 1);
}

// The copy, then four strips and 30 runs of sprites, so GXBegin is called 34 times. The sprites
// come last because they blend over the world without a depth test.
void DrawSong(Scene& scene)
{
    scene.CopyShadowMap();
    scene.DrawWorld();
    scene.DrawSprites(300, 10);
}

BENCHMARK_CAPTURE(HostFrame, Empty, DrawNothing)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostFrame, 600SpritesOneByOne, Draw600Sprites)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostFrame, StageFiguresAndSprites, DrawSong)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
