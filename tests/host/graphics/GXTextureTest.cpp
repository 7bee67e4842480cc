/*
 * Checks how texel memory reaches the screen: buffer sizes, decoding, wrapping, filtering, levels
 * and the caching of uploads. The drawing tests load a texture, draw quads into a Canvas and
 * compare single pixels of the finished frame. The later ones change or reuse memory between
 * loads, so the order of writing, flushing, loading and drawing is what they test.
 */
#include "host/graphics/GraphicsCounters.h"
#include "host/os/OSMemory.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <algorithm>

namespace {

constexpr GXColor kRed{255, 0, 0, 255};
constexpr GXColor kBlue{0, 0, 255, 255};

TEST(GXTexture, SizesAreWholeTiles)
{
    EXPECT_EQ(GXGetTexBufferSize(6, 6, GXTexFormat::RGBA8), 256u);
    EXPECT_EQ(GXGetTexBufferSize(64, 224, GXTexFormat::I4), 7168u);
    EXPECT_EQ(GXGetTexBufferSize(9, 5, GXTexFormat::I8), 128u);
    EXPECT_EQ(GXGetTexBufferSize(16, 16, GXTexFormat::CMPR, true, 255), 128u + 4 * 32);
}

// The texture is 13 x 10, so that tiles hang over both edges, and the texel looked at is (9, 5).
TEST(GXTexture, DecodesEveryFormat)
{
    const Canvas canvas;
    const uint8_t palette[] = {0, 0, 0xFC, 0x01, 0x3A, 0x5F};
    using enum GXTexFormat;
    // An offset is the tile's start plus the place within it. For I8, with 8 x 4 tiles two to a
    // row, (9, 5) is texel (1, 1) of tile 3: 3 x 32 + 9. CMPR's byte 53 is row 1 of the block at
    // 48, and its bits 5 and 4 choose the colour of column 1.
    const struct {
        GXTexFormat format;
        std::vector<std::pair<size_t, uint8_t>> bytes;
        GXColor expected;
        GXTlutFormat paletteFormat = GXTlutFormat::RGB5A3;
    } cases[] = {
        {I4, {{32 + 20, 0x1C}}, {204, 204, 204, 204}},
        {I8, {{96 + 9, 77}}, {77, 77, 77, 77}},
        {IA4, {{96 + 9, 0x3C}}, {204, 204, 204, 51}},
        {IA8, {{192 + 10, 40}, {192 + 11, 90}}, {90, 90, 90, 40}},
        {RGB565, {{192 + 10, 0x87}, {192 + 11, 0xE1}}, {132, 255, 8, 255}},
        {RGBA8, {{384 + 10, 4}, {384 + 11, 1}, {416 + 10, 2}, {416 + 11, 3}}, {1, 2, 3, 4}},
        {Index8, {{96 + 9, 1}}, {255, 0, 8, 255}},
        {Index8, {{96 + 9, 2}}, {170, 85, 255, 109}},
        {Index8, {{96 + 9, 1}}, {255, 130, 8, 255}, GXTlutFormat::RGB565},
        {Index8, {{96 + 9, 3}}, {0, 0, 0, 0}},
        // The lower left block of the second tile: red and blue, then blue and red.
        {CMPR, {{48, 0xF8}, {51, 0x1F}, {53, 0x10}}, kBlue},
        {CMPR, {{48, 0xF8}, {51, 0x1F}, {53, 0x20}}, {159, 0, 95, 255}},
        {CMPR, {{48, 0xF8}, {51, 0x1F}, {53, 0x30}}, {95, 0, 159, 255}},
        {CMPR, {{49, 0x1F}, {50, 0xF8}, {53, 0x20}}, {127, 0, 127, 255}},
        {CMPR, {{49, 0x1F}, {50, 0xF8}, {53, 0x30}}, {127, 0, 127, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> texels(GXGetTexBufferSize(13, 10, c.format));
        for (const auto& [offset, value] : c.bytes)
            texels.at(offset) = value;
        GXTlutObj tlut;
        // Three entries, so that index 3 lies beyond the palette and must give transparent black.
        GXInitTlutObj(&tlut, palette, c.paletteFormat, 3);
        GXLoadTlut(&tlut);
        Canvas::UseTexture(texels.data(), 13, 10, c.format);
        Canvas::Draw({.width = 13, .height = 10});
        EXPECT_EQ(Canvas::Finish().At(9, 5), c.expected) << &c - cases;
    }
}

TEST(GXTexture, WrapsAndFilters)
{
    const Canvas canvas;
    const uint8_t ramp[32] = {0, 40, 80, 120};
    for (const auto& [wrap, expected] :
         {std::pair{GXWrapMode::Clamp, 120}, {GXWrapMode::Repeat, 40}, {GXWrapMode::Mirror, 80}}) {
        Canvas::UseTexture(ramp, 4, 1, GXTexFormat::I8, wrap);
        // Pixel 5 samples at 5.5 / 8 x 2 x 4 = 5.5, that is texel 5 of a row of four: clamped to
        // 3, repeated as 1 or mirrored to 2.
        Canvas::Draw({.width = 8, .texCoords = {0, 0, 2, 1}});
        EXPECT_EQ(Canvas::Finish().At(5, 0).r, expected);
    }

    GXTexObj filtered;
    GXInitTexObj(&filtered, ramp, 4, 1, GXTexFormat::I8, GXWrapMode::Clamp, GXWrapMode::Clamp, false);
    GXLoadTexObj(&filtered, 0);
    // Pixel 3 samples at 1.75 texels, a quarter of the way from the centre of texel 1 to that of
    // texel 2: 40 + 0.25 x 40 = 50.
    Canvas::Draw({.width = 8});
    EXPECT_NEAR(Canvas::Finish().At(3, 0).r, 50, 1);
}

TEST(GXTexture, ReadsOnlyTheLevelsThatItWasPromised)
{
    const Canvas canvas;
    std::vector<uint8_t> texels = SolidTexels(kRed, 8, 8);
    std::ranges::copy(SolidTexels(kBlue), std::back_inserter(texels));
    texels.shrink_to_fit();
    Canvas::UseTexture(nullptr, 0, 0, GXTexFormat::RGBA8);

    GXTexObj object;
    GXInitTexObj(&object, texels.data(), 8, 8, GXTexFormat::RGBA8, GXWrapMode::Clamp, GXWrapMode::Clamp, true);
    GXLoadTexObj(&object, 0);
    // Eight texels on two pixels ask for level 2. The object allows level 0 until its maximum is
    // raised, and then level 1, the last one in memory.
    Canvas::Draw({.width = 2, .height = 2});
    GXInitTexObjMaxLOD(&object, 1);
    GXLoadTexObj(&object, 0);
    Canvas::Draw({.x = 10, .width = 2, .height = 2});
    Canvas::Draw({.x = 20, .width = 16, .height = 16});

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ(frame.At(0, 0), kRed);
    EXPECT_EQ(frame.At(10, 0), kBlue);
    EXPECT_EQ(frame.At(20, 0), kRed);
}

TEST(GXTexture, RewrittenTexelsShowAfterAFlushOrANewObjectButNotInEarlierDraws)
{
    const Canvas canvas;
    std::vector<uint8_t> texels = SolidTexels(kRed);
    Canvas::UseTexture(nullptr, 0, 0, GXTexFormat::RGBA8);
    const GXTexObj object = MakeTexObj(texels.data(), 4, 4, GXTexFormat::RGBA8);
    GXLoadTexObj(&object, 0);
    Canvas::Draw({.width = 10});

    std::ranges::copy(SolidTexels(kBlue), texels.begin());
    // One byte of the range is enough to have the whole texture read again at the next load.
    DCStoreRange(&texels.back(), 1);
    GXLoadTexObj(&object, 0);
    Canvas::Draw({.x = 10, .width = 10});

    std::ranges::copy(SolidTexels(kRed), texels.begin());
    // No flush here: the new object alone brings about the upload.
    Canvas::UseTexture(texels.data(), 4, 4, GXTexFormat::RGBA8);
    Canvas::Draw({.x = 20, .width = 10});

    DCFlushRange(texels.data(), texels.size());
    GXLoadTexObj(&object, 0);
    texels = {};  // a set that is unloaded in the middle of a frame
    // Assigning an empty list keeps the capacity; this call asks for the memory to be given back,
    // so the draw below must not need it.
    texels.shrink_to_fit();
    Canvas::Draw({.x = 30, .width = 10});

    const host::Picture frame = Canvas::Finish();
    EXPECT_EQ((std::array{frame.At(0, 0), frame.At(10, 0), frame.At(20, 0), frame.At(30, 0)}),
              (std::array{kRed, kBlue, kRed, kRed}));
    EXPECT_EQ(host::g_graphicsCounters.texturesUploaded, 3u) << "the last flush changed nothing";
}

TEST(GXTexture, AMapWhoseMemoryWentToAnotherTextureReadsAsWhite)
{
    const Canvas canvas;
    const std::vector<uint8_t> memory = SolidTexels(kRed, 8, 4);
    Canvas::UseTexture(memory.data(), 8, 4, GXTexFormat::RGBA8);
    Canvas::Finish();
    Canvas::Finish();

    // The second tile of the texture in map 0 now belongs to this one in map 1, while the draw
    // still uses map 0.
    const GXTexObj successor = MakeTexObj(&memory[64], 4, 4, GXTexFormat::RGBA8);
    GXLoadTexObj(&successor, 1);
    Canvas::Draw({});
    EXPECT_EQ(Canvas::FinishAtCentre(), (GXColor{255, 255, 255, 255}));
}

}  // namespace
