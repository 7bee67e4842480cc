/*
 * Checks the Targa reader on files laid out by hand, files written by ffmpeg and damaged files.
 * File joins a Header and a body into the bytes of a file, and Decode flattens the result into
 * pixel bytes that can be compared. The later tests go through the texture manager, which reads
 * from the test's data folder. A refused decode leaves its reason in TargaError, which has to be
 * read before the next decode.
 */
#include "graphics/texture/Targa.h"

#include "disc/formats/picture/TargaWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/video/VI.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRLoadScrn.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/TestGraphics.h"

#include <cstdlib>

namespace {

using disc::Bytes;

// The defaults make one uncompressed 24-bit pixel without a colour map, so a case names only the
// fields it is about.
struct Header {
    int type = 2;
    int width = 1;
    int height = 1;
    int depth = 24;
    int descriptor = 0;
    int mapStart = 0;
    int mapLength = 0;
    int mapDepth = 0;
};

/// With an image ID of three bytes.
Bytes File(const Header& h, const Bytes& body)
{
    // The header's 18 bytes and the ID put the body at offset 21. The colour map flag follows from
    // mapLength, and the map itself has to be the first part of the body.
    disc::ByteWriter file(std::endian::little);
    file.U8(3).U8(h.mapLength != 0).U8(h.type).U16(h.mapStart).U16(h.mapLength).U8(h.mapDepth).Zeros(4);
    return file.U16(h.width).U16(h.height).U8(h.depth).U8(h.descriptor).String("id").Raw(body).Data();
}

// A refusal comes back as an empty list, so a test that expects no bytes expects a refusal.
Bytes Decode(const Bytes& file, TargaFormat format = TargaFormat::ARGB)
{
    const std::optional<TargaImage> image = Targa::LoadFromMemory(file, format);
    return image ? Bytes(image->pixels.begin(), image->pixels.end()) : Bytes();
}

TEST(Targa, ImagesLaidOutByHandDecode)
{
    // Pixels are stored as blue, green, red and come out as alpha, red, green, blue. Rows run from
    // the bottom up unless the descriptor has 0x20, and 0x10 reverses each row. At depth 32 the
    // fourth byte counts as alpha only if the descriptor says there are alpha bits.
    const struct {
        Header header;
        // A 16-bit pixel without alpha bits splits 5-6-5: 0x17E1 is 2, 63 and 1, which gives 16,
        // 254 and 8. With one alpha bit it splits 5-5-5, so 0x7FFF gives 254 three times. Where
        // the map starts at 5, index 6 means its second entry. In the last case 0x00 announces one
        // single pixel and 0xFF a run of 128, of which two are used.
        Bytes body, pixels;
    } cases[] = {
        {{.width = 2}, {1, 2, 3, 4, 5, 6}, {255, 3, 2, 1, 255, 6, 5, 4}},
        {{.width = 2, .descriptor = 0x10}, {1, 2, 3, 4, 5, 6}, {255, 6, 5, 4, 255, 3, 2, 1}},
        {{.height = 2}, {1, 2, 3, 4, 5, 6}, {255, 6, 5, 4, 255, 3, 2, 1}},
        {{.height = 2, .descriptor = 0x20}, {1, 2, 3, 4, 5, 6}, {255, 3, 2, 1, 255, 6, 5, 4}},
        {{.depth = 32, .descriptor = 8}, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {{.depth = 32}, {1, 2, 3, 4}, {255, 3, 2, 1}},
        {{.depth = 16, .descriptor = 1}, {0xFF, 0x7F}, {255, 254, 254, 254}},
        {{.depth = 15}, {0x22, 0x0C}, {255, 24, 8, 16}},
        {{.depth = 16}, {0xE1, 0x17}, {255, 16, 254, 8}},
        {{.type = 1, .depth = 8, .mapStart = 5, .mapLength = 2, .mapDepth = 24}, {1, 2, 3, 4, 5, 6, 6}, {255, 6, 5, 4}},
        {{.mapLength = 1, .mapDepth = 16}, {9, 9, 1, 2, 3}, {255, 3, 2, 1}},
        // Indices of three bytes, into a map of two entries.
        {{.type = 1, .width = 2, .depth = 24, .mapLength = 2, .mapDepth = 24},
         {1, 2, 3, 4, 5, 6, 1, 0, 0, 0, 0, 0},
         {255, 6, 5, 4, 255, 3, 2, 1}},
        // A run may cross from row to row, and reach past the last pixel.
        {{.type = 11, .height = 3, .depth = 8}, {0x00, 7, 0xFF, 9}, {255, 9, 9, 9, 255, 9, 9, 9, 255, 7, 7, 7}},
    };
    const TestApp app;
    for (const auto& c : cases)
        EXPECT_EQ(Decode(File(c.header, c.body)), c.pixels) << "case " << &c - cases;
    EXPECT_EQ(Decode(File({}, {1, 2, 3}), TargaFormat::RGB), Bytes({3, 2, 1}));
}

TEST(Targa, EachFailureHasItsCode)
{
    // All the bodies are the same four bytes. Code 12 therefore covers pixels that run out, as two
    // of 24 bits need six bytes, and also an index of 4 into a map of one entry.
    const struct {
        Header header;
        int code;
    } cases[] = {
        {{.type = 0}, 5},
        {{.type = 3, .mapLength = 1, .mapDepth = 24}, 6},
        {{.type = 1, .mapLength = 1, .mapDepth = 8}, 7},
        {{.type = 4}, 10},
        {{.type = 8}, 10},
        {{.width = 0}, 11},
        {{.width = 2}, 12},
        {{.type = 10, .width = 65535, .height = 65535}, 12},
        {{.type = 1, .depth = 8, .mapLength = 1, .mapDepth = 24}, 12},
        {{.type = 1, .depth = 40, .mapLength = 1, .mapDepth = 24}, 12},
    };
    const TestApp app;
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(File(c.header, {1, 2, 3, 4})), Bytes());
        EXPECT_EQ(static_cast<int>(TargaError), c.code) << "case " << &c - cases;
    }
    // The same file decodes in the test above, so this refusal comes from the format asked for.
    EXPECT_EQ(Decode(File({}, {1, 2, 3}), TargaFormat{2}), Bytes());
    EXPECT_EQ(static_cast<int>(TargaError), 3);
}

TEST(Targa, ImagesThatFfmpegWroteReadBack)
{
    // Two rows of 200 pixels, each of two kinds: long runs in the first, and single pixels in the second.
    const struct {
        const char* format;
        Bytes raw[2], decoded[2];
        Bytes palette;
    } cases[] = {
        {"bgra", {{1, 2, 3, 4}, {5, 6, 7, 8}}, {{4, 3, 2, 1}, {8, 7, 6, 5}}},
        {"bgr24", {{1, 2, 3}, {5, 6, 7}}, {{255, 3, 2, 1}, {255, 7, 6, 5}}},
        {"gray", {{10}, {200}}, {{255, 10, 10, 10}, {255, 200, 200, 200}}},
        {"pal8", {{1}, {0}}, {{255, 7, 6, 5}, {255, 3, 2, 1}}, {1, 2, 3, 255, 5, 6, 7, 255}},
    };
    const TestApp app;
    const TempFolder folder;
    for (const auto& c : cases) {
        disc::ByteWriter raw, expected;
        // Kind 0 fills the first 150 pixels, more than the 128 that one packet can hold, so its
        // run has to be split.
        for (int i = 0; i < 400; ++i) {
            const int kind = i < 200 ? i / 150 : i % 2;
            raw.Raw(c.raw[kind]);
            expected.Raw(c.decoded[kind]);
        }
        // Raw pal8 is 400 indices and then 256 entries of four bytes; two entries are given and
        // the rest is padding.
        if (!c.palette.empty())
            raw.Raw(c.palette).PadTo(400 + 1024);

        const std::string command = std::string("ffmpeg -v error -y -f rawvideo -s 200x2 -pix_fmt ") + c.format +
                                    " -i " + folder.Write("raw", raw.Data()) + " -rle 0 " + folder.Path("plain.tga") +
                                    " -rle 1 " + folder.Path("packed.tga");
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(Decode(folder.Read("plain.tga")), expected.Data()) << c.format;
        EXPECT_EQ(Decode(folder.Read("packed.tga")), expected.Data()) << c.format;
    }
}

TEST(Targa, AFileBecomesATextureUnlessItsNameSaysItIsCompressed)
{
    TestGraphics graphics(TestGraphics::kPal);
    const Bytes file = disc::WriteTarga({{Color::Red, Color::Green}, {Color::Blue, {255, 255, 255, 51}}});
    graphics.data.Write("textures/one.tga", file);
    // Both names hold the same good bytes, so only the name can be the reason for the refusal.
    graphics.data.Write("textures/one.tga.gz", file);
    EXPECT_FALSE(g_App->textureMgr->LoadTextureTGA("Textures/one.tga.gz", "DATA_WII", "one"));

    const auto texture = g_App->textureMgr->LoadTextureTGA("Textures/one.tga", "DATA_WII", "one");
    ASSERT_TRUE(texture);
    TestGraphics::AddSprite({0, 0, 1}, {20, 20}, texture.get());
    const host::Picture picture = graphics.Shoot();
    // Each texel covers 10 x 10 pixels with its middle at 5 or 15. The samples at 2 and 17 lie on
    // the far side of the middles, away from the seams. White with alpha 51 over black gives 51.
    EXPECT_TRUE(IsNearRgb(picture.At(2, 2), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(17, 2), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(17, 17), {51, 51, 51}));
}

TEST(Targa, IsReadAtOnceWithoutALoadScreenFrame)
{
    TestGraphics graphics(TestGraphics::kPal);
    graphics.data.Write("textures/Load_Eng.tex",
                        disc::WriteTextureSet({disc::EncodeTexture("splash", {{Color::Blue}}),
                                               disc::EncodeTexture("disc1", {64, 64, Color::Red})}));
    graphics.data.Write("textures/one.tga", disc::WriteTarga({{Color::Green}}));
    g_App->loadScreen->Init();
    g_App->fileIO->keepLoadScreenAlive = true;

    // The count goes up with each vertical retrace, so equal counts mean that the load did not
    // wait for a single frame.
    const uint32_t start = VIGetRetraceCount();
    EXPECT_TRUE(g_App->textureMgr->LoadTextureTGA("Textures/one.tga", "DATA_WII", "one"));
    EXPECT_EQ(VIGetRetraceCount(), start);
    g_App->loadScreen->Shutdown();
}

TEST(Targa, ADamagedFileIsRefused)
{
    const TestApp app;
    const Header header{.type = 9, .width = 2, .height = 2, .depth = 8, .mapLength = 2, .mapDepth = 24};
    const DamagedFile file{app, "textures/bad.tga", File(header, {1, 2, 3, 4, 5, 6, 0x81, 0, 0x01, 1, 0}), [] {
                               return g_App->textureMgr->LoadTextureTGA("Textures/bad.tga", "DATA_WII", "bad") !=
                                      nullptr;
                           }};
    // Offset 2 is the image type and 7 the depth of a map entry. Offset 28 is the index of the
    // first run, after 21 bytes of header and ID, 6 of map and the packet byte; index 2 is one
    // past the map's end.
    file.ExpectRefused({{2, {0}, "no pixels"}, {7, {9}, "colour map"}, {28, {2}, "damaged"}});
    // The two packets give exactly the four pixels needed, with no byte to spare, so a cut at any
    // length loses something.
    file.ExpectTruncationsRefused(file.sound.size());
    file.ExpectCorruptionSurvived(0, file.sound.size());
}

}  // namespace
