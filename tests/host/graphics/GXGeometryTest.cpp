/*
 * Draws simple shapes and counts or samples the pixels of the finished frame, from plain quads and
 * indexed arrays to fixed-point vertices, perspective and long runs of draws. A test keeps a
 * Canvas for its whole length, sets state and draws, then takes the picture with Canvas::Finish.
 * Finish leaves an empty frame behind, so the rounds of a loop do not see each other's pixels.
 */
#include "host/graphics/GraphicsCounters.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <algorithm>
#include <functional>

namespace {

constexpr GXColor kClear{0, 0, 0, 0};
constexpr GXColor kWhite{255, 255, 255, 255};
constexpr GXColor kRed{255, 0, 0, 255};

struct ArrayVertex {
    float x, y, z;
    GXColor color = kRed;
};

// Position and colour are two arrays with the same stride, so one index can pick both from the
// same vertex. Only addresses are handed over: the vertices must stay in place until they have
// been drawn.
void UseArray(const ArrayVertex* vertices)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GXAttr::Position, GXAttrType::Index16);
    GXSetVtxDesc(GXAttr::Color0, GXAttrType::Index16);
    GXSetArray(GXAttr::Position, &vertices->x, sizeof(ArrayVertex));
    GXSetArray(GXAttr::Color0, &vertices->color, sizeof(ArrayVertex));
}

TEST(GXGeometry, AQuadCoversExactlyItsPixelsFromTheTopLeft)
{
    const Canvas canvas;
    Canvas::Draw({.x = 10, .y = 20, .width = 30, .height = 40});
    const host::Picture frame = Canvas::Finish();
    // The count rules out stray pixels and the two corners fix the place: 10 + 30 - 1 = 39 and 20
    // + 40 - 1 = 59.
    EXPECT_EQ(std::ranges::count(frame.pixels, kWhite), 30 * 40);
    EXPECT_EQ(frame.At(10, 20), kWhite);
    EXPECT_EQ(frame.At(39, 59), kWhite);
}

TEST(GXGeometry, ClockwiseIsTheFront)
{
    const Canvas canvas;
    const struct {
        GXCullMode mode;
        GXColor clockwise, counterClockwise;
    } cases[] = {
        {GXCullMode::None, kWhite, kWhite},
        {GXCullMode::Front, kClear, kWhite},
        {GXCullMode::Back, kWhite, kClear},
        {GXCullMode::All, kClear, kClear},
    };
    for (const auto& c : cases) {
        GXSetCullMode(c.mode);
        Canvas::Draw({.width = 100});
        // The negative width runs from 200 back to 100, which turns the winding round.
        Canvas::Draw({.x = 200, .width = -100});
        const host::Picture frame = Canvas::Finish();
        EXPECT_EQ(frame.At(50, 50), c.clockwise) << static_cast<int>(c.mode);
        EXPECT_EQ(frame.At(150, 50), c.counterClockwise) << static_cast<int>(c.mode);
    }
}

TEST(GXGeometry, EveryWayOfIndexingDrawsTheSameStrip)
{
    const Canvas canvas;
    GXSetCullMode(GXCullMode::Back);  // the second triangle must keep the first one's winding
    std::vector<ArrayVertex> array(40);
    // The same four corners stand at 0, 6 and 36, so that the ways below can fetch them from
    // different places. They span 20 by 10, which is 200 pixels.
    for (const int first : {0, 6, 36}) {
        for (int corner = 0; corner < 4; ++corner)
            array[first + corner] = {corner % 2 * 20.0f, corner / 2 * 10.0f, 0};
    }
    UseArray(array.data());

    const std::function<void()> ways[] = {
        [] { GXWriteIndexSequence(4); },
        [] {
            GXWriteIndices(std::array<uint16_t, 4>{6, 7, 8, 9});
        },
        [] {
            // Corners 0 and 3 come from the first copy, corner 1 from the second and corner 2 from
            // the third.
            GXWriteIndices(std::array<uint16_t, 4>{0, 7, 38, 3});
        },
        [] {
            // The sequence gives indices 0 and 1, and the second copy adds corners 2 and 3.
            GXWriteIndexSequence(2);
            GXWriteIndices(std::array<uint16_t, 2>{8, 9});
        },
        [] {
            // Written singly, a vertex takes two indices, position and then colour. Vertex 20
            // belongs to no copy but is red by default.
            for (const uint16_t positionThenColor : {0, 20, 1, 20, 2, 20, 3, 20})
                GXWriteU16(positionThenColor);
        },
    };
    for (const auto& write : ways) {
        GXBegin(GXPrimitive::TriangleStrip, 0, 4);
        write();
        EXPECT_EQ(std::ranges::count(Canvas::Finish().pixels, kRed), 200) << &write - ways;
    }
}

TEST(GXGeometry, VerticesAreTakenAtTheDrawAndAnAbsentColourIsWhite)
{
    const Canvas canvas;
    ArrayVertex array[] = {{0, 0, 0}, {20, 0, 0}, {0, 20, 0}};
    UseArray(array);
    GXBegin(GXPrimitive::Triangles, 0, 3);
    GXWriteIndexSequence(3);

    // The first triangle must have been read by now, or it would move along with the second.
    for (ArrayVertex& vertex : array)
        vertex.x += 100;
    GXSetVtxDesc(GXAttr::Color0, GXAttrType::None);
    GXBegin(GXPrimitive::Triangles, 0, 3);
    GXWriteIndexSequence(3);

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ(frame.At(2, 2), kRed);
    EXPECT_EQ(frame.At(102, 2), kWhite);
}

TEST(GXGeometry, ReadsFixedPointAndColoursWithoutAlpha)
{
    const Canvas canvas;
    GXSetVtxAttrFmt(5, GXAttr::Position, GXCompCount::PositionXYZ, GXCompType::S16, 1);
    GXSetVtxAttrFmt(5, GXAttr::Color0, GXCompCount::ColorRGB, GXCompType::RGB8, 0);
    GXSetVtxDesc(GXAttr::Position, GXAttrType::Direct);
    GXSetVtxDesc(GXAttr::Color0, GXAttrType::Direct);
    GXBegin(GXPrimitive::Quads, 5, 4);
    // One fraction bit makes the unit half a pixel: x runs from -4 to 10 and y from -4 to 3. The
    // picture's edge cuts off what is below 0, which leaves 10 by 3.
    for (const auto& [x, y] : {std::pair<int16_t, int16_t>{-8, -8}, {20, -8}, {20, 6}, {-8, 6}}) {
        for (const int16_t halves : {x, y, int16_t{0}})
            GXWriteS16(halves);
        for (const uint8_t component : {10, 20, 30})
            GXWriteU8(component);
    }
    EXPECT_EQ(std::ranges::count(Canvas::Finish().pixels, GXColor{10, 20, 30, 255}), 10 * 3);
}

TEST(GXGeometry, ProjectsInPerspectiveThroughTheCurrentMatrix)
{
    const Canvas canvas;
    // A right angle each way, from 1 to 3 in front of the eye.
    constexpr float kPerspective[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -0.5f, -1.5f}, {0, 0, -1, 0}};
    constexpr float kBackByOne[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -1}};
    GXSetProjection(kPerspective, GXProjectionType::Perspective);
    GXLoadPosMtxImm(kBackByOne, GXPosMtx::Matrix1);
    GXSetCurrentMtx(GXPosMtx::Matrix1);
    // The matrix adds 1 to the depth of 1. At distance 2 a side of 1 takes half of 320 columns and
    // half of 240 rows, which is 160 by 120.
    Canvas::Draw({.width = 1, .height = 1, .depth = 1});
    // The matrix puts these two at 0.99 and 3.01, just outside the visible range, so they must add
    // nothing left of the centre.
    Canvas::Draw({.x = -1, .width = 1, .height = 1, .depth = -0.01f});
    Canvas::Draw({.x = -1, .width = 1, .height = 1, .depth = 2.01f});

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ(std::ranges::count(frame.pixels, kWhite), 160 * 120);
    EXPECT_EQ(frame.At(479, 120), kWhite);
}

TEST(GXGeometry, DrawsThatEndInTheSameStateMergeAndASteadyFrameCostsNothingMore)
{
    const Canvas canvas;
    const std::vector<uint8_t> texels = SolidTexels(kRed);
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 100; ++i) {
            // The same state is set anew before each draw and must not split the batch.
            GXSetTevOp(0, GXTevMode::Replace);
            Canvas::UseTexture(texels.data(), 4, 4, GXTexFormat::RGBA8);
            Canvas::Draw({.x = i * 2.0f, .width = 1, .height = 1});
        }
        EXPECT_EQ(std::ranges::count(Canvas::Finish().pixels, kRed), 100);
    }
    // 300 quads come to one draw call a frame, and the later frames reuse the program and the
    // texture of the first.
    EXPECT_EQ(host::g_graphicsCounters.drawCalls, 3u);
    EXPECT_EQ(host::g_graphicsCounters.programsCompiled, 1u);
    EXPECT_EQ(host::g_graphicsCounters.texturesUploaded, 1u);
}

TEST(GXGeometry, MoreDrawsThanTheQueueHoldsAllArrive)
{
    const Canvas canvas;
    for (int i = 0; i < 1200; ++i) {
        // A matrix for each draw puts its single pixel in a place of its own, in two rows of 600,
        // so a lost draw lowers the count.
        const float matrix[3][4] = {{1, 0, 0, i % 600 * 1.0f}, {0, 1, 0, i / 600 * 1.0f}, {0, 0, 1, 0}};
        GXLoadPosMtxImm(matrix, GXPosMtx::Matrix0);
        Canvas::Draw({.width = 1, .height = 1});
    }
    EXPECT_EQ(std::ranges::count(Canvas::Finish().pixels, kWhite), 1200);
}

}  // namespace
