/*
 * Checks what happens to a pixel on its way into the picture and out again: blending, depth, write
 * switches, viewport, scissor and fog, then copies to the display and to textures. The tests draw
 * quads on a Canvas and look at the finished frame, often at its centre alone. Those on copies
 * draw with the copied texels, which shows whether the copy or the memory behind it is used.
 */
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <algorithm>

namespace {

constexpr GXColor kWhite{255, 255, 255, 255};
constexpr GXColor kRed{255, 0, 0, 255};
constexpr GXColor kGreen{0, 255, 0, 100};
constexpr GXColor kBackground{1, 2, 3, 0};

// Source and destination have the same size, so nothing is scaled. The caller's memory must have
// room for that many pixels in the given format.
void CopyTexture(void* texels, uint16_t x, uint16_t y, uint16_t width, uint16_t height, GXTexFormat format, bool clear)
{
    GXSetTexCopySrc(x, y, width, height);
    GXSetTexCopyDst(width, height, format);
    GXCopyTex(texels, clear);
}

TEST(GXPixels, Blends)
{
    const Canvas canvas;
    using enum GXBlendFactor;
    // The picture holds 100 in each channel and the source alpha 51 is 0.2, so blended red is 200
    // * 0.2 + 100 * 0.8 = 120. Sums stop at 255, and Subtract takes the source from the picture,
    // stopping at 0. None, Subtract and Logic pay no heed to the factors; the inverse copy of 200
    // is 255 - 200 = 55.
    const struct {
        GXBlendMode mode;
        GXBlendFactor source, destination;
        GXColor expected;
    } cases[] = {
        {GXBlendMode::None, SourceAlpha, One, {200, 50, 10, 51}},
        {GXBlendMode::Blend, One, Zero, {200, 50, 10, 51}},
        {GXBlendMode::Blend, SourceAlpha, InverseSourceAlpha, {120, 90, 82, 90}},
        {GXBlendMode::Blend, One, One, {255, 150, 110, 151}},
        {GXBlendMode::Subtract, Zero, Zero, {0, 50, 90, 49}},
        {GXBlendMode::Logic, One, One, {55, 205, 245, 204}},
    };
    for (const auto& c : cases) {
        GXSetBlendMode(GXBlendMode::None, One, Zero);
        Canvas::Draw({.color = {100, 100, 100, 100}});
        GXSetBlendMode(c.mode, c.source, c.destination, GXLogicOp::InverseCopy);
        Canvas::Draw({.color = {200, 50, 10, 51}});
        EXPECT_TRUE(IsNear(Canvas::FinishAtCentre(), c.expected)) << &c - cases;
    }
}

TEST(GXPixels, ComparesDepthInEightWays)
{
    const Canvas canvas;
    // Whether a nearer, an equal and a farther pixel pass.
    const char* const passes[] = {"---", "y--", "-y-", "yy-", "--y", "y-y", "-yy", "yyy"};
    // The values of GXCompare work as bits, 1 for nearer, 2 for equal and 4 for farther: 5 passes
    // all but the equal pixel.
    for (int function = 0; function < 8; ++function) {
        GXSetZMode(true, GXCompare::Always, true);
        Canvas::Draw({.depth = 0.5f});
        GXSetZMode(true, static_cast<GXCompare>(function), false);
        // Three strips side by side, at 0.25, 0.5 and 0.75 against the 0.5 laid down before.
        for (int i = 0; i < 3; ++i)
            Canvas::Draw({.x = i * 10.0f, .width = 10, .color = kRed, .depth = 0.25f * (i + 1)});

        const host::Picture frame = Canvas::Finish();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(frame.At(i * 10, 0) == kRed, passes[function][i] == 'y') << function << ' ' << i;
    }
}

TEST(GXPixels, SwitchesKeepDepthColourAndAlphaFromBeingWritten)
{
    const Canvas canvas;
    GXSetZMode(true, GXCompare::Less, false);
    GXSetAlphaUpdate(false);
    Canvas::Draw({.color = {10, 20, 30, 40}});
    GXSetAlphaUpdate(true);
    GXSetColorUpdate(false);
    // This passes the Less test only if the first draw left the depth alone, and then it changes
    // nothing but alpha.
    Canvas::Draw({.width = 10, .color = {50, 60, 70, 80}, .depth = 0.5f});

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ(frame.At(0, 0), (GXColor{10, 20, 30, 80}));
    EXPECT_EQ(frame.At(10, 0), (GXColor{10, 20, 30, 0}));
}

TEST(GXPixels, TheViewportPlacesAndTheScissorCuts)
{
    const Canvas canvas;
    GXSetViewport(100, 50, 64, 48, 0, 1);
    GXSetScissor(0, 60, 120, 400);
    Canvas::Draw({});
    const host::Picture frame = Canvas::Finish();
    // The viewport covers 100 to 164 across and 50 to 98 down, the scissor 0 to 120 and 60 to 460.
    // They share 20 columns and 38 rows.
    EXPECT_EQ(std::ranges::count(frame.pixels, kWhite), 20 * 38);
    EXPECT_EQ(frame.At(100, 60), kWhite);
}

TEST(GXPixels, FogGrowsWithDistance)
{
    const Canvas canvas;
    GXSetFog(GXFogType::Linear, 0.25f, 0.75f, 0, 1, {0, 0, 200, 0});
    Canvas::Draw({.color = {200, 0, 0, 255}, .depth = 0.375f});
    // A depth of 0.375 is a quarter of the way from 0.25 to 0.75, so red keeps 200 * 0.75 = 150
    // and blue gets 200 * 0.25 = 50. Alpha stays that of the draw.
    EXPECT_TRUE(IsNear(Canvas::FinishAtCentre(), {150, 0, 50, 255}));
}

TEST(GXPixels, OnlyACopyThatAsksForItClears)
{
    const Canvas canvas;
    GXSetCopyClear(kBackground, kGXFarthestDepth);
    Canvas::Draw({.color = kRed});
    GXCopyDisp(nullptr, false);
    // Finish clears after it has taken the picture, so the first call still sees red and the
    // second the background.
    EXPECT_EQ(Canvas::FinishAtCentre(), kRed);
    EXPECT_EQ(Canvas::FinishAtCentre(), kBackground);

    Canvas::Draw({.color = kGreen, .depth = 0.9f});
    EXPECT_EQ(Canvas::FinishAtCentre(), kGreen) << "depth was cleared too";
}

TEST(GXPixels, ACopyOfARectangleBecomesATextureAndClearsJustThat)
{
    const Canvas canvas;
    std::vector<uint8_t> texels(16 * 8 * 4);
    GXSetCopyClear(kBackground, kGXFarthestDepth);
    Canvas::Draw({.color = kRed});
    Canvas::Draw({.x = 100, .y = 200, .width = 4, .height = 2, .color = kGreen});
    // The rectangle holds green in its first 4 by 2 pixels and red in the rest.
    CopyTexture(texels.data(), 100, 200, 16, 8, GXTexFormat::RGBA8, true);
    Canvas::UseTexture(texels.data(), 16, 8, GXTexFormat::RGBA8);
    Canvas::Draw({.width = 16, .height = 8});

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ(frame.At(3, 1), kGreen);
    EXPECT_EQ(frame.At(4, 1), kRed);
    EXPECT_EQ(frame.At(115, 207), kBackground);
    EXPECT_EQ(std::ranges::count(frame.pixels, kBackground), 16 * 8);

    // The bytes in memory are looked at only after the copy has been read back into them.
    GXReadBackCopy(texels.data());
    // RGBA8 stores 4 by 4 pixels in 64 bytes, pairs of alpha and red in the first 32 and of green
    // and blue in the rest. Pixel 0 is at 0, 1, 32 and 33; pixel 8, which starts the third row, is
    // at 16, 17, 48 and 49.
    EXPECT_EQ((GXColor{texels[1], texels[32], texels[33], texels[0]}), kGreen);
    EXPECT_EQ((GXColor{texels[17], texels[48], texels[49], texels[16]}), kRed) << "the third row";
}

TEST(GXPixels, AShadowMapFollowsTheFrameWhetherOrNotAnythingWasDrawn)
{
    const Canvas canvas;
    std::vector<uint8_t> texels(640 * 480);
    // A round without a caster must get an empty map, not the one from the round before. The order
    // has changes both ways and a repeat.
    for (const bool casts : {true, false, true, true, false}) {
        // The round before ended with a texture in use, so the stage goes back to plain colour for
        // the caster.
        GXSetTevOp(0, GXTevMode::PassColor);
        if (casts)
            Canvas::Draw({.height = 100, .color = kGreen});
        // Clearing takes the caster out of the picture, so only the shadow is seen later. Its
        // alpha of 100, read as I8, fills all four channels.
        CopyTexture(texels.data(), 0, 0, 640, 480, GXTexFormat::CopyAlpha8, true);
        Canvas::UseTexture(texels.data(), 640, 480, GXTexFormat::I8);
        Canvas::Draw({.width = 320, .depth = 0.5f});

        const host::Picture frame = Canvas::Finish();
        const uint8_t shadow = casts ? 100 : 0;
        EXPECT_EQ(frame.At(0, 99), (GXColor{shadow, shadow, shadow, shadow}));
        EXPECT_EQ(frame.At(0, 100), GXColor{});
        EXPECT_EQ(frame.At(320, 0), GXColor{});
    }
}

TEST(GXPixels, ACopyGivesWayToWhatIsNextWrittenInItsMemory)
{
    const Canvas canvas;
    std::vector<uint8_t> texels(64);
    Canvas::Draw({.color = kRed});
    CopyTexture(texels.data(), 0, 0, 4, 4, GXTexFormat::RGBA8, false);
    // Both the copy and the picture are red, so green can only come from these new bytes.
    std::ranges::copy(SolidTexels(kGreen), texels.begin());
    Canvas::UseTexture(texels.data(), 4, 4, GXTexFormat::RGBA8);
    Canvas::Draw({});
    EXPECT_EQ(Canvas::FinishAtCentre(), kGreen);
}

}  // namespace
