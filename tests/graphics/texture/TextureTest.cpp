/*
 * Checks texture sets and textures made at run time, from the bytes of their files and tiles to
 * the pixels drawn. LoadSet puts a set's file in the test's data folder and loads it through the
 * texture manager, while Enlargement draws a texture and reads back single texels. The tests of
 * copies look at the texels in memory instead, which lie in the hardware's tiles and not in rows.
 * They fill buffers with marker values, so that they can count what was left alone as well as what
 * was written.
 */
#include "disc/formats/picture/TextureSetWriter.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/HALTexture.h"
#include "graphics/texture/HALTextureMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/Device.h"
#include "platform/storage/Device.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

#include <numeric>
#include <optional>
#include <utility>

namespace {

using disc::Bytes;
using disc::EncodeTexture;
using disc::Image;
using disc::TexelFormat;

// The zoom has to be odd for a texel to have a middle pixel: texel 2 covers pixels 18 to 26, and
// its middle is 2 * 9 + 4 = 22.
constexpr int kZoom = 9;

/// Draws a texture over blue, so large that the middle of each texel is the middle of a pixel.
class Enlargement {
public:
    // The texture lies at depth 1 and the blue sprite behind it at depth 2, so blue shows wherever
    // a texel is transparent.
    Enlargement(TestGraphics& graphics, Texture* texture)
    {
        const Vector2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
        TestGraphics::AddSprite({0, 0, 1}, size * kZoom, texture);
        TestGraphics::AddSprite({0, 0, 2}, size * kZoom, nullptr, Color::Blue);
        m_picture = graphics.Shoot();
        // The picture is all that is kept. The sprites must go before the next Enlargement of the
        // same test, or they would be drawn again with it.
        g_App->render2D->GetSpriteList()->DeleteClass(0);
    }

    GXColor At(int x, int y) const { return m_picture.At(x * kZoom + kZoom / 2, y * kZoom + kZoom / 2); }

private:
    host::Picture m_picture;
};

TextureSet* LoadSet(const TestApp& app, const char* name, const Bytes& file)
{
    app.data.Write("textures/set.tex", file);
    return g_App->textureMgr->LoadTextureSet(kDiscDevice, name, "set");
}

// The order of the names is the order of the textures, which the lookup test relies on for its
// indices.
Bytes SetOf(const std::vector<std::string>& names)
{
    std::vector<disc::EncodedTexture> textures;
    for (const std::string& name : names)
        textures.push_back(EncodeTexture(name, Image(4, 4, Color::Red)));
    return disc::WriteTextureSet(textures);
}

TEST(TextureSets, AFileLaidOutByHandDrawsItsTexels)
{
    // The header takes 0x34 bytes and an entry 0x94, so the second entry starts at 0xC8. The first
    // number is the size of this part, 1025, while the pixels begin at 2048, so their start is
    // rounded up. The 96 bytes of pixels are followed by the 32 of the palette.
    disc::ByteWriter file;
    file.U32(1025).PadTo(0x14).U32(2).U32(96).U32(32).PadTo(0x2C).FixedString("ANY", 8);
    file.FixedString("direct", 24).U16(4).U16(4).Raw(Bytes{15, 2, 0, 0, 0, 1}).PadTo(0x34 + 0x28).U32(32);
    file.PadTo(0x34 + 0x8C).U32(0x80).PadTo(0xC8);
    file.FixedString("indexed", 24).U16(8).U16(4).Raw(Bytes{1, 3, 0, 1, 0, 1}).PadTo(0xC8 + 0x8C).U32(0x80);
    file.PadTo(2048).Raw(Bytes{0, 15, 16, 255}).PadTo(2048 + 32);  // indices
    // An RGBA8 tile holds 32 bytes of alpha and red, then 32 of green and blue. Texel (1, 1) is
    // number 1 * 4 + 1 = 5, so its pairs lie 10 bytes into each half.
    file.Zeros(10).Raw(Bytes{255, 10}).PadTo(2048 + 64);           // texel (1, 1): alpha and red
    file.Zeros(10).Raw(Bytes{20, 30}).PadTo(2048 + 96);            // its green and blue
    // Indices 0 and 15 find red and green, the first and last of the 16 entries. Reading index 16
    // or 255 from the bytes past the block would give white, so the black expected below shows
    // that the bound is kept.
    file.U16(0xF800).Zeros(28).U16(0x07E0).Raw(Bytes(512, 0xFF));  // 16 colours, and then what is not the block's

    TestGraphics graphics(TestGraphics::kPal);
    const TextureSet* set = LoadSet(graphics, "hand", file.Data());
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->GetTexture("direct")->HasAlphaChannel());
    EXPECT_FALSE(set->GetTexture("indexed")->HasAlphaChannel());

    const Enlargement direct(graphics, set->GetTexture("direct"));
    EXPECT_TRUE(IsNearRgb(direct.At(1, 1), {10, 20, 30}));
    EXPECT_TRUE(IsNearRgb(direct.At(2, 1), {0, 0, 255}));

    const Enlargement indexed(graphics, set->GetTexture("indexed"));
    EXPECT_TRUE(IsNearRgb(indexed.At(0, 0), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(indexed.At(1, 0), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(indexed.At(2, 0), {0, 0, 0})) << "an entry beyond the block reads as zero";
    EXPECT_TRUE(IsNearRgb(indexed.At(3, 0), {0, 0, 0}));
}

TEST(TextureSets, EveryFormatDrawsWhatWasWritten)
{
    // Not a whole number of tiles in any format.
    Image image(13, 10, Color::White);
    image.At(1, 2) = Color::Red;
    image.At(12, 9) = Color::Green;
    image.At(6, 5) = {255, 255, 255, 102};

    // The veil is white with alpha 102, two fifths, over blue: red and green come to 102 and blue
    // stays 255. RGB565 has no alpha and stays white, Compressed has a single bit that comes out
    // transparent, and RGB5A3 has three bits, where 3 of 7 gives 109. IA4 keeps intensity in steps
    // of 17, so the 77 of red becomes 85.
    const struct {
        TexelFormat format;
        GXColor red, green, veil;
    } cases[] = {
        {TexelFormat::RGBA8, {255, 0, 0}, {0, 255, 0}, {102, 102, 255}},
        {TexelFormat::RGB565, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}},
        {TexelFormat::Compressed, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        {TexelFormat::IA4, {85, 85, 85}, {153, 153, 153}, {102, 102, 255}},
        {TexelFormat::IA8, {77, 77, 77}, {149, 149, 149}, {102, 102, 255}},
        {TexelFormat::IndexedRGB565, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}},
        {TexelFormat::IndexedRGB5A3, {255, 0, 0}, {0, 255, 0}, {109, 109, 255}},
    };
    TestGraphics graphics(TestGraphics::kPal);
    for (const auto& c : cases) {
        const std::string name = "format" + std::to_string(static_cast<int>(c.format));
        const Enlargement drawn(graphics, graphics.LoadTexture(EncodeTexture(name, image, c.format)));
        EXPECT_TRUE(IsNearRgb(drawn.At(1, 2), c.red, 2)) << name;
        EXPECT_TRUE(IsNearRgb(drawn.At(12, 9), c.green, 2)) << name;
        EXPECT_TRUE(IsNearRgb(drawn.At(6, 5), c.veil, 2)) << name;
        // This is the red texel's position with column and row swapped, so a mix-up of the two
        // would show here.
        EXPECT_TRUE(IsNearRgb(drawn.At(2, 1), {255, 255, 255}, 2)) << name;
    }
}

TEST(TextureSets, ATextureOfASetIsDrawnFromItsFirstMipLevelAlone)
{
    disc::EncodedTexture mipped = EncodeTexture("mipped", Image(32, 32, Color::Red));
    mipped.levels.push_back(EncodeTexture("", Image(16, 16, Color::Green)).levels[0]);

    TestGraphics graphics(TestGraphics::kPal);
    Texture* texture = graphics.LoadTexture(mipped);
    TestGraphics::AddSprite({0, 0, 1}, {32, 32}, texture);
    // Drawn at an eighth of its size, this sprite would call for a smaller level if the texture's
    // maxLod allowed one.
    TestGraphics::AddSprite({40, 0, 1}, {4, 4}, texture);
    const host::Picture picture = graphics.Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(2, 2), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(42, 2), {255, 0, 0})) << "the smaller level is in the file but never drawn";
    EXPECT_EQ(texture->GetHAL()->GetTexture()->maxLod, 0.0f);
}

TEST(TextureSets, LookupsTakeTheEarliestSetAndFollowAnUnload)
{
    TestApp app;
    ZRTextureMgr& textures = *g_App->textureMgr;
    textures.Init();
    const TextureSet* first = LoadSet(app, "first", SetOf({"a", "both"}));
    const TextureSet* second = LoadSet(app, "sixteen letters!", SetOf({"1", "2", "3", "4", "5", "6", "7", "both"}));
    ASSERT_TRUE(first && second);
    // Set names are cut to 15 characters, so the "!" is lost.
    EXPECT_EQ(textures.FindSet("sixteen letters"), second);

    std::pair<int32_t, int32_t> at;
    EXPECT_EQ(textures.GetTexture("both", &at.first, &at.second), first->GetTexture(1));
    EXPECT_EQ(at, std::pair(0, 1));
    EXPECT_EQ(textures.GetTexture("sixteen letters", "both"), textures.GetTexture(1, -1));
    // A failed lookup sets both indices to -1 and does not leave the 0 and 1 of the lookup before
    // it.
    EXPECT_FALSE(textures.GetTexture("first", "7", &at.first, &at.second));
    EXPECT_EQ(at, std::pair(-1, -1));
    // Names differ by upper and lower case, and index 2 is one past the end of the first set.
    EXPECT_FALSE(textures.GetTexture("BOTH") || textures.GetTexture(nullptr) || textures.GetTexture(0, 2));

    textures.UnloadTextureSet("first");
    // The sets close up after an unload, so the second moves from index 1 to 0. An index kept
    // across an unload can mean a different set.
    EXPECT_EQ(textures.GetTexture("both", &at.first, &at.second), second->GetTexture(7));
    EXPECT_EQ(at, std::pair(0, 7));

    EXPECT_FALSE(textures.CreateTextureSet("sixteen letters"));
    EXPECT_FALSE(textures.AddTextureToSet("made", textures.CreateNULLTexture("lost")));
    ASSERT_TRUE(textures.CreateTextureSet("made"));
    EXPECT_TRUE(textures.AddTextureToSet("made", textures.CreateNULLTexture("a name of more than 23 letters"),
                                         &at.first, &at.second));
    EXPECT_EQ(at, std::pair(1, 0));
    // Texture names are cut to 23 characters, here just after the space.
    EXPECT_TRUE(textures.GetTexture("a name of more than 23 "));

    textures.Shutdown();
    EXPECT_TRUE(textures.UnloadTextureSet("made"));
}

TEST(Textures, ACubeHasSixSquareFacesOfItsEdge)
{
    // An edge of 6 texels, which is not a whole number of tiles.
    const struct {
        TextureFormat format;
        size_t size;
        uint16_t paletteEntries;
    } cases[] = {
        {TextureFormat::Indexed16, 108, 16}, {TextureFormat::Indexed256, 216, 256}, {TextureFormat::RGB565, 432, 0},
        {TextureFormat::RGB8, 648, 0},       {TextureFormat::RGBA8, 864, 0},        {TextureFormat{10}, 6, 0},
    };
    TestApp app;
    std::vector<uint8_t> faces(2048);
    const uint8_t palette[512] = {};
    for (const auto& c : cases) {
        const auto cube = g_App->textureMgr->CreateCubeTexture(
            "cube", {.width = 6, .format = c.format, .data = faces.data(), .palette = palette});
        const TextureImage& image = cube->GetImage();
        EXPECT_EQ(std::tuple(image.width, image.height, image.texels.size(), image.paletteEntries),
                  std::tuple(6, 6, c.size, c.paletteEntries))
            << static_cast<int>(c.format);
    }
}

TEST(Textures, AMadeTextureTakesItsHardwareFormatFromItsUseOrItsClassAndFormat)
{
    using enum TextureFormat;
    using Target = _TEXTURE_TARGET;
    constexpr TextureClass Opaque = TextureClass::Opaque, Alpha = TextureClass::Alpha;
    constexpr TextureClass PaletteOpaque = TextureClass::PaletteOpaque, Intensity = TextureClass::Intensity;
    // The target can override the rest: RGB565 with Opaque becomes RGBA8 for Render but stays
    // RGB565 for Plain. For Plain the format and the class decide together, so Intensity8 gives I4
    // with Intensity and no hardware format with Opaque.
    const struct {
        Target target;
        TextureFormat format;
        TextureClass textureClass;
        std::optional<GXTexFormat> expected;
    } cases[] = {
        {Target::Color, Intensity8, Intensity, GXTexFormat::RGBA8},
        {Target::Render, RGB565, Opaque, GXTexFormat::RGBA8},
        {Target::Alpha, RGBA8, Alpha, GXTexFormat::I8},
        {Target::Plain, Intensity8, Intensity, GXTexFormat::I4},
        {Target::Plain, Intensity16, Intensity, GXTexFormat::I8},
        {Target::Plain, RGB565, Opaque, GXTexFormat::RGB565},
        {Target::Plain, Alpha16, Alpha, GXTexFormat::CMPR},
        {Target::Plain, Compressed, PaletteOpaque, GXTexFormat::CMPR},
        // Only a texture set's file gives these pairs a meaning.
        {Target::Plain, Intensity8, Opaque, std::nullopt},
        {Target::Plain, Intensity16, Alpha, std::nullopt},
        {Target::Plain, RGB565, Alpha, std::nullopt},
        {Target{0x84}, RGBA8, Alpha, std::nullopt},
    };
    TestApp app;
    for (const auto& c : cases) {
        const auto texture = g_App->textureMgr->CreateTexture(
            "made", {.width = 8, .height = 8, .format = c.format, .textureClass = c.textureClass, .target = c.target});
        const GXTexObj& object = *texture->GetHAL()->GetTexture();
        // An object without texels stands for a texture without a hardware format, so its format
        // field is not read.
        const auto made = object.texels ? std::optional(object.format) : std::nullopt;
        EXPECT_EQ(made, c.expected) << &c - cases;
    }
}

TEST(Textures, ATileTurnsIntoTheRowsOfTheTexelsInsideItsLevel)
{
    // The tile at (4, 4) of a level of 6 x 7 texels holds 2 columns and 3 rows of it.
    constexpr HALTexture::_MIPInfo kLevel{6, 7};
    // Texel (4, 4) starts at (4 * 6 + 4) * 4 = 112 in the rows of RGBA8, and at 56 in those of
    // RGB565. One row further down is 24 or 12 bytes on in the level, but 8 bytes on in the tile
    // for both.
    const struct {
        decltype(&UnpackTileRGBA8) unpack;
        decltype(&PackTileRGBA8) pack;
        size_t linearSize, tileSize;
        std::vector<std::pair<int, int>> bytes;  // in the rows, in the tile
    } cases[] = {
        {UnpackTileRGBA8, PackTileRGBA8, 6 * 7 * 4, 64, {{112, 0},  {113, 1},  {114, 32}, {115, 33}, {116, 2},
                                                         {117, 3},  {118, 34}, {119, 35}, {136, 8},  {137, 9},
                                                         {138, 40}, {139, 41}, {140, 10}, {141, 11}, {142, 42},
                                                         {143, 43}, {160, 16}, {161, 17}, {162, 48}, {163, 49},
                                                         {164, 18}, {165, 19}, {166, 50}, {167, 51}}},
        {UnpackTileRGB565,
         PackTileRGB565,
         6 * 7 * 2,
         32,
         {{56, 0},
          {57, 1},
          {58, 2},
          {59, 3},
          {68, 8},
          {69, 9},
          {70, 10},
          {71, 11},
          {80, 16},
          {81, 17},
          {82, 18},
          {83, 19}}},
    };
    for (const auto& c : cases) {
        Bytes tile(c.tileSize);
        // Each byte holds its own index, so a copied byte tells where it came from. The filler
        // 0xEE is above the highest index, 167, and cannot be mistaken for a copied byte.
        std::iota(tile.begin(), tile.end(), 0);
        Bytes linear(c.linearSize, 0xEE);
        c.unpack(kLevel, linear.data(), 4, 4, tile.data());
        for (const auto& [row, inTile] : c.bytes)
            EXPECT_EQ(linear[row], inTile) << c.tileSize << " byte " << row;
        EXPECT_EQ(std::ranges::count(linear, 0xEE), std::ssize(linear) - std::ssize(c.bytes)) << c.tileSize;

        std::iota(linear.begin(), linear.end(), 0);
        std::ranges::fill(tile, 0xEE);
        c.pack(kLevel, linear.data(), 4, 4, tile.data());
        for (const auto& [row, inTile] : c.bytes)
            EXPECT_EQ(tile[inTile], row) << c.tileSize << " byte " << inTile;
        EXPECT_EQ(std::ranges::count(tile, 0xEE), std::ssize(tile) - std::ssize(c.bytes)) << c.tileSize;
    }
}

TEST(Textures, CopiedPixelsAreTiledAndLeaveTheRestAlone)
{
    TestApp app;
    const auto texture = g_App->textureMgr->CreateTexture("six", {.width = 6, .height = 6});
    const std::span<uint8_t> texels = texture->GetImage().texels;
    ASSERT_EQ(texels.size(), 4 * 64u);

    Bytes pixels(6 * 6 * 4, 0xEE);
    // These are the alpha, red, green and blue of texel (5, 4). The last of the four tiles starts
    // at 3 * 64 = 192, so alpha and red belong at 194 and 195, and green and blue 32 bytes later.
    std::ranges::copy(Bytes{1, 2, 3, 4}, &pixels[(4 * 6 + 5) * 4]);
    // The size given must be that of the level, so a width of 7 is refused, and so is level 1 of a
    // texture that has one level.
    EXPECT_FALSE(texture->CopyDataToTexture(pixels.data(), 0, 7, 6, 32));
    EXPECT_FALSE(texture->CopyDataToTexture(pixels.data(), 1, 3, 3, 32));
    ASSERT_TRUE(texture->CopyDataToTexture(pixels.data(), 0, 6, 6, 32));

    // Texel (5, 4) is the second of the last tile.
    EXPECT_EQ(Bytes({texels[194], texels[195], texels[226], texels[227]}), Bytes({1, 2, 3, 4}));
    // The tiles have room for 64 texels and the image fills 36. The source has no zero bytes, so
    // the zeros left are the untouched padding.
    EXPECT_EQ(std::ranges::count(texels, 0), (64 - 36) * 4);
}

TEST(Textures, ACopyIntoAMadeTextureWithoutAHardwareFormatWritesNothing)
{
    // Neither pair has a meaning outside a texture set's file; their texels are 2 and 1 bytes a texel.
    TestApp app;
    for (const auto& [format, bitsPerPixel] : {std::pair(TextureFormat::RGB565, 16), {TextureFormat::Intensity8, 8}}) {
        const auto texture = g_App->textureMgr->CreateTexture(
            "plain", {.width = 4, .height = 4, .format = format, .textureClass = TextureClass::Alpha});
        const std::span<uint8_t> texels = texture->GetImage().texels;
        const Bytes pixels(texels.size(), 0xEE);
        // The copy still reports success; that the texels stay zero is what shows that none of the
        // 0xEE bytes arrived.
        EXPECT_TRUE(texture->CopyDataToTexture(pixels.data(), 0, 4, 4, bitsPerPixel)) << bitsPerPixel;
        EXPECT_EQ(std::ranges::count(texels, 0), std::ssize(texels)) << bitsPerPixel;
    }
}

TEST(Textures, ACopyStartedWhileAnotherIsUnderWayIsRefused)
{
    TestApp app;
    const auto texture = g_App->textureMgr->CreateTexture("held", {.width = 4, .height = 4});
    const std::span<uint8_t> texels = texture->GetImage().texels;
    static Texture* s_held = nullptr;
    static std::optional<bool> s_secondCopied;
    // A device told of the first copy's flush tries a second copy into the same texture, once.
    host::Attach({.stop = [] {},
                  .memoryChanged =
                      [](const void*, size_t) {
                          // The exchange empties s_held before the second copy starts, so a flush
                          // during that copy cannot start a third.
                          static const Bytes other(4 * 4 * 4, 0x11);
                          if (s_held && !s_secondCopied)
                              s_secondCopied =
                                  std::exchange(s_held, nullptr)->CopyDataToTexture(other.data(), 0, 4, 4, 32);
                      }});

    const Bytes pixels(4 * 4 * 4, 0xEE);
    s_held = texture.get();
    EXPECT_TRUE(texture->CopyDataToTexture(pixels.data(), 0, 4, 4, 32));
    // An empty optional is not equal to false, so this also fails if the device was not told of
    // any flush.
    EXPECT_EQ(s_secondCopied, false);
    EXPECT_EQ(std::ranges::count(texels, 0xEE), 64) << "the second copy wrote";
    // Once the first has ended, a copy goes through.
    EXPECT_TRUE(texture->CopyDataToTexture(Bytes(64, 0x22).data(), 0, 4, 4, 32));
    EXPECT_EQ(std::ranges::count(texels, 0x22), 64);
}

TEST(Textures, ACopyIntoATextureGivenItsTexelsIsRefused)
{
    TestApp app;
    Bytes given(64, 0);
    const Bytes pixels(4 * 4 * 4, 0xEE);
    const auto kept = g_App->textureMgr->CreateTexture(
        "kept", {.width = 4, .height = 4, .target = _TEXTURE_TARGET::Render, .keepData = true});
    const auto own = g_App->textureMgr->CreateTexture("own", {.width = 4, .height = 4});
    for (Texture* texture : {kept.get(), own.get()}) {
        // From here on the hardware object points at the caller's bytes and the texture has no
        // texels of its own. A copy has to be refused, or it would write into memory that belongs
        // to the caller.
        texture->GetHAL()->SetTextureBuffer(given.data());
        EXPECT_EQ(texture->GetHAL()->GetTexture()->texels, given.data());
        EXPECT_FALSE(texture->CopyDataToTexture(pixels.data(), 0, 4, 4, 32)) << texture->GetName();
        EXPECT_TRUE(texture->GetImage().texels.empty());
    }
    EXPECT_EQ(std::ranges::count(given, 0), 64);
}

TEST(Textures, ACopyShowsInTheNextFrame)
{
    TestGraphics graphics(TestGraphics::kPal);
    const auto texture = g_App->textureMgr->CreateTexture(
        "made", {.width = 2, .height = 1, .format = TextureFormat::RGB565, .textureClass = TextureClass::Opaque});
    // This first drawing puts the texture to use while it is still zero, so the second shows that
    // a copy reaches a texture that has been drawn before.
    EXPECT_TRUE(IsNearRgb(Enlargement(graphics, texture.get()).At(1, 0), {0, 0, 0}));

    const uint8_t redThenGreen[] = {0xF8, 0x00, 0x07, 0xE0};
    texture->CopyDataToTexture(redThenGreen, 0, 2, 1, 16);
    EXPECT_TRUE(IsNearRgb(Enlargement(graphics, texture.get()).At(1, 0), {0, 255, 0}));
}

TEST(TextureSets, UnloadingASetFreesItsBlocks)
{
    TestApp app;
    g_App->textureMgr->Init();
    const size_t freeBefore = g_App->secondHeap->TotalMemoryFree();
    TextureSet* set = LoadSet(app, "blocks", SetOf({"a", "b"}));
    ASSERT_TRUE(set && set->GetBlocks().pixels);
    EXPECT_EQ(set->GetBlocks().pixels.Size(), set->pixelBlockSize);
    EXPECT_LT(g_App->secondHeap->TotalMemoryFree(), freeBefore);

    g_App->textureMgr->UnloadTextureSet("blocks");
    EXPECT_EQ(g_App->secondHeap->TotalMemoryFree(), freeBefore);

    // This set did not go through the texture manager, so HALTextureMgr alone has to free the
    // block and leave the handle empty while the set lives on.
    TextureSet described("described");
    described.GetBlocks().pixels = FileData(*g_App->secondHeap, 64);
    EXPECT_TRUE(HALTextureMgr::UnloadTextureSet(described));
    EXPECT_FALSE(described.GetBlocks().pixels);
    EXPECT_EQ(g_App->secondHeap->TotalMemoryFree(), freeBefore);
}

TEST(TextureSets, ADamagedFileIsRefusedOrSafeToDraw)
{
    TestGraphics graphics;
    const Image image(8, 8, Color::Red);
    const DamagedFile file{graphics, "textures/bad.tex",
                           disc::WriteTextureSet({EncodeTexture("a", image, TexelFormat::IndexedRGB565, 2)}), [] {
                               const TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, "bad", "bad");
                               // A damaged file that is still accepted has its first texture
                               // loaded for drawing, which follows whatever offsets the damage
                               // left in it.
                               if (set && set->GetTextureCount() != 0)
                                   set->GetTexture(0)->GetHAL()->Load(0, GXWrapMode::Clamp);
                               g_App->textureMgr->UnloadTextureSet("bad");
                               return set != nullptr;
                           }};
    // The offsets follow the header of 0x34 bytes and its one entry of 148. A size of 0x34 + 147
    // is one byte too short for that entry. A width of 16 is twice the true one and makes the
    // texels overrun their block, as a third mip level does.
    file.ExpectRefused({
        {0x00, {0xFF}, "cut short"},
        {0x00, disc::Bytes(file.sound.size()), "shorter than its entries"},
        {0x00, {0, 0, 0, 0x34 + 147}, "shorter than its entries"},
        {0x14, {0, 0, 1, 0}, "count"},
        {0x18, {0xFF, 0xFF, 0xFF, 0xFF}, "cut short"},
        {0x1C, {0, 0, 0, 0}, "outside"},
        {0x34 + 0x18, {0, 0}, "impossible size"},
        {0x34 + 0x18, {0, 16}, "outside"},
        {0x34 + 0x21, {13}, "mip levels"},
        {0x34 + 0x21, {3}, "outside"},
        {0x34 + 0x2C, {0xFF, 0xFF, 0xFF, 0xF0}, "outside"},
        {0x34 + 0x88, {0, 0, 2, 0}, "outside"},
    });
    file.ExpectTruncationsRefused(file.sound.size());
    // The corruption covers the header and the entry, where the sizes, counts and offsets are.
    file.ExpectCorruptionSurvived(0, 0x34 + 148);
}

}  // namespace
