/*
 * Checks how fonts are loaded, measured, laid out and drawn. The Fonts fixture writes a small font
 * to the disc data, loads it and makes it current. Draw then queues text, and Rendered turns the
 * queue into sprites and reads their corners back from the 2D layer, while Shoot gives a picture
 * where pixels matter. The last test draws the main font and compares the shapes of its
 * characters.
 */
#include "graphics/font/ZRFont.h"

#include "disc/formats/picture/FontWriter.h"
#include "graphics/sprite/ZRRender2D.h"
#include "platform/storage/Device.h"
#include "platform/util/ByteReader.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestGraphics.h"

#include <set>

namespace {

using disc::Bytes;
using testing::ElementsAre;
using testing::FieldsAre;
using Place = std::pair<float, float>;

/// 'A' and the space move the pen by 10, 'é' by 4, and the default glyph by 7.
Bytes TestFont()
{
    return disc::WriteFont({.height = 10,
                            .lineAdvance = 12,
                            .firstBlockOffset = 3,
                            .defaultGlyph = {.width = 5, .advanceAfter = 7},
                            .glyphs = {{' ', {.advanceAfter = 10}},
                                       {'A', {.width = 8, .advanceAfter = 10}},
                                       {0xE9, {.advanceBefore = -1, .width = 6, .advanceAfter = 5}}},
                            .page = disc::EncodeTexture("page", {{Color::White}})});
}

class Fonts : public testing::Test, public TestGraphics {
protected:
    Fonts()
    {
        data.Write("fonts/test.fnt", TestFont());
        font.Load(kDiscDevice, "test", "test", 1024, 8);
        font.SetFont("test");
    }

    /// The top left corners of the frame's glyphs, in the order of the text.
    std::vector<Place> Rendered()
    {
        font.Render(true);
        std::vector<Place> places;
        for (const Sprite& sprite : layer.GetSprites())
            places.emplace(places.begin(), sprite.corners[0].position.x, sprite.corners[0].position.y);
        return places;
    }

    ZRFont& font = *g_App->font;
    SpriteList& layer = *g_App->render2D->GetSpriteList();
};

TEST_F(Fonts, AFileLaidOutByHandDrawsItsGlyphs)
{
    disc::ByteWriter file;
    // 0x1F4 is the length of the header, which ends with two glyph entries of 24 bytes from 0x1C4
    // on. The map has 67 entries, the last of them for 'B', so 'C' falls outside and gets the
    // default glyph.
    file.U32(0x1F4).Zeros(4).U32(32).Zeros(4).U32(32).F32(22).F32(11).Zeros(4).F32(30).PadTo(0x64).U16(67);
    file.PadTo(0xA8).FixedString("page", 24).U16(8).U16(4).Raw(Bytes{7, 4, 0, 1, 0, 1});
    file.PadTo(0x13C + 2 * 'B').U16(1).PadTo(0x1C4);
    file.F32(0).F32(0).F32(0.5f).F32(1).U16(0).U16(20).U16(20).Zeros(2);
    file.F32(0.5f).F32(0).F32(1).F32(1).U16(5).U16(20).U16(25).PadTo(1024);
    for (int row = 0; row < 4; ++row)
        file.Raw(Bytes{0, 0, 0, 0, 1, 1, 99, 99});
    // The palette is red, then green, then 28 zero bytes. The bytes after it are all 0xFF, so that
    // index 99, if it were looked up beyond the palette, would show as white instead of nothing.
    file.U16(0xFC00).U16(0x83E0).Zeros(28).Raw(Bytes(512, 0xFF));
    data.Write("fonts/hand.fnt", file.Data());

    ASSERT_TRUE(font.Load(kDiscDevice, "Default", "hand", 16, 0) && font.SetFont("Default"));
    // The word reads RRGGBBAA, so this halves red alone: the green of 'B' stays at 255 and the red
    // default glyph drops to 128.
    font.SetColor(0x80FFFFFFu);
    // The first line is raised by 11 to 110, and 480 pixels for 528 virtual lines turn 110 into
    // 100. 'B' starts at 105 after its advance of 5, and 'C' at 130.
    const host::Picture picture = Shoot([&] { font.Draw("BC", 100, 121, 1); });  // from 100 to 120 pixels down
    EXPECT_TRUE(IsNearRgb(picture.At(104, 110), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(110, 100), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(110, 99), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(110, 120), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(122, 110), {0, 0, 0})) << "an entry beyond the palette block is transparent";
    EXPECT_TRUE(IsNearRgb(picture.At(135, 110), {128, 0, 0})) << "the default glyph";
}

TEST_F(Fonts, ALargeHeaderOfAnyLengthHasThePageRightAfterIt)
{
    // With a character map of 256 entries and a dozen glyphs the header takes 1,116 bytes. Two more are put in.
    disc::Font large{.height = 10, .glyphs = {{0xFF, {}}}, .page = disc::EncodeTexture("page", {{Color::Green}})};
    for (uint8_t character = 'A'; character <= 'J'; ++character)
        large.glyphs[character] = {.s1 = 1, .t1 = 1, .width = 8, .advanceAfter = 10};
    Bytes file = disc::WriteFont(large);
    ASSERT_EQ(ByteReader(file).U32(), 1116u);
    // The new length of 1118 is no multiple of four, so the page is found only if the stated
    // length is taken as it is.
    file.insert(file.begin() + 1116, {0, 0});
    disc::ByteWriter patched;
    patched.Raw(file).PatchU32(0, 1118);
    data.Write("fonts/large.fnt", patched.Data());

    ASSERT_TRUE(font.Load(kDiscDevice, "large", "large", 16, 0) && font.SetFont("large"));
    const host::Picture picture = Shoot([&] { font.Draw("A", 100, 121, 1); });
    EXPECT_TRUE(IsNearRgb(picture.At(104, 114), {0, 255, 0}));
}

TEST_F(Fonts, Measuring)
{
    // The scale is 2 by 3. Two 'A' and an 'é' are (10 + 10 + 4) * 2 = 48 wide, and charWidth
    // divides by one more than the number of characters: 48 / 4 = 12. A caret with two hexadecimal
    // digits is one character, while the incomplete "^4" becomes two default glyphs. Newlines at
    // the end add no height: (10 + 12) * 3 = 66.
    const struct {
        const char* text;
        bool stopAtNewline;
        float width, height, charWidth;
    } cases[] = {
        {"", false, 0, 0, 0},
        {"AA\xE9", false, 48, 30, 12},
        {"^41^e9?", false, 42, 30, 10.5f},
        {"A^4", false, 48, 30, 12},
        {"A\r\nAAA\n\n", false, 60, 66, 60.0f / 9},
        {"A\nAAA", true, 20, 30, 10},
    };
    for (const auto& c : cases) {
        const ZRFont::StringExtent extent = font.GetStringExtent(c.text, 2, 3, c.stopAtNewline);
        EXPECT_THAT(std::tuple(extent.width, extent.height, extent.charWidth),
                    FieldsAre(c.width, c.height, c.charWidth))
            << c.text;
    }

    ZRFont::Extent lines[3];
    EXPECT_EQ(font.GetLineExtents("AA\n\nA\nAAAA", lines, 2, 3), 3);
    EXPECT_THAT(lines, ElementsAre(FieldsAre(40, 30), FieldsAre(0, 0), FieldsAre(20, 30)));
}

TEST_F(Fonts, FlagsPlaceTheLinesAndOnlyTheFirstTextIsRaised)
{
    // The lines are 10.5 and 5 wide, and the text is 11 high.
    const struct {
        uint32_t flags;
        Place first, second;
    } cases[] = {
        {0, {100.25f, 50}, {100.25f, 56}},
        {kTextRight, {89, 50}, {95, 56}},
        {kTextCentre | kTextRight, {95, 50}, {97, 56}},
        {kTextScreenRight | kTextCentre, {629, 50}, {635, 56}},
        {kTextScreenLeft | kTextScreenRight, {0, 50}, {0, 56}},
        {kTextScreenCentre | kTextScreenLeft, {314, 50}, {317, 56}},
        {kTextScreenBottom, {100.25f, 469}, {100.25f, 475}},
        {kTextScreenTop | kTextScreenBottom | kTextHalfDown, {100.25f, 5.5f}, {100.25f, 11.5f}},
        {kTextSlanted, {105.25f, 50}, {105.25f, 56}},
    };
    font.SetScale(0.5f, 0.5f, 1);
    // Aligned positions are cut to whole numbers: 100.25 - 10.5 = 89.75 becomes 89. Where flags
    // compete, centre beats right, screen centre beats screen left, screen left beats screen
    // right, and screen top beats screen bottom. Half down adds half of the 11.
    for (const auto& c : cases) {
        font.SetFormatting(0);
        // This text takes up the raise of 3, which is not scaled, so that the next one starts at
        // the y it was given.
        font.Draw("A", 0, 20, 0);
        font.SetFormatting(c.flags);
        font.Draw("???\r\nA", 100.25f, 50, 0);
        EXPECT_EQ(font.GetLastY(), c.first.second);
        EXPECT_THAT(Rendered(), ElementsAre(Place(0, 17), c.first, testing::_, testing::_, c.second)) << c.flags;
    }
}

TEST_F(Fonts, ThePenMovesByTheAdvancesAndIn3DDrawsBeforeThem)
{
    // The literal is split because 'A' would otherwise be read as another digit of the hexadecimal
    // escape.
    font.Draw("A\xE9"
              "A",
              0, 3, 0);
    EXPECT_THAT(Rendered(), ElementsAre(Place(0, 0), Place(9, 0), Place(14, 0)));

    font.SetFormatting(kText3D);
    EXPECT_FALSE(font.Draw("A"));
    layer.Set3DRenderTarget(layer.Get2DRenderTarget());
    EXPECT_TRUE(font.Draw("A\xE9"
                          "A"));
    // In 3D 'é' stands at 10, before its advance of -1, where 2D put it at 9. The pen reaches 14
    // either way.
    EXPECT_THAT(Rendered(), ElementsAre(Place(0, 0), Place(10, 0), Place(14, 0)));
    EXPECT_EQ(layer.GetSprites().front().flags, kSprite3D);
}

TEST_F(Fonts, LinesBeyondTheEighthHaveTheirOwnWidth)
{
    font.SetFormatting(kTextRight);
    font.Draw("A\n\n\n\n\n\n\n\nAAA\nAA", 100, 3, 0);
    // Extents are kept for eight lines, but the ninth and tenth are still measured for their
    // alignment: 100 - 30 = 70 and 100 - 20 = 80.
    EXPECT_EQ(font.GetLastLineCount(), 8);
    EXPECT_THAT(font.GetLastLineExtents(0), FieldsAre(10, 10));
    EXPECT_EQ(font.GetWidestLine(), 30);

    const std::vector<Place> places = Rendered();
    EXPECT_EQ(places.at(1), Place(70, 96));
    EXPECT_EQ(places.at(4), Place(80, 108));
    EXPECT_EQ(font.GetWidestLine(), 0);
}

TEST_F(Fonts, WrappingBreaksAtTheFirstSpaceAfterEachInterval)
{
    // 24 characters of 10 count as 9.6 each.
    const char* text = "AAAA AAAAAAA AAAAAAA AAA";
    // A wrap length of 100 gives 100 / 9.6, cut to an interval of 10 characters, counted from the
    // start of the text. The first space from 10 on is at 12, the first from 20 on is at 20, and a
    // space stays on the line it ends: 13, 8 and 3 characters. A length below one character gives
    // an interval of 0, which does not wrap.
    const struct {
        float wrapLength;
        std::vector<float> widths;
    } cases[] = {{100, {130, 80, 30}}, {150, {210, 30}}, {240, {240}}, {9, {240}}, {0, {240}}, {-50, {240}}};

    font.SetFormatting(kTextWrap);
    for (const auto& c : cases) {
        font.SetWrapLen(c.wrapLength);
        font.Draw(text);
        std::vector<float> widths;
        for (int32_t line = 0; line < font.GetLastLineCount(); ++line)
            widths.push_back(font.GetLastLineExtents(line).width);
        EXPECT_EQ(widths, c.widths) << c.wrapLength;
    }
}

TEST_F(Fonts, TooMuchTextIsRefusedOrCutButNeverOverruns)
{
    EXPECT_FALSE(font.Draw("", 0, 0, 0) || font.Draw(std::string(513, 'A')));
    font.Draw("AAA");
    font.Render(false);
    EXPECT_EQ(Rendered().size(), 0u);

    font.SetFormatting(kTextWrap);
    font.SetWrapLen(10);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(font.Draw(std::string(512, ' ')));
    EXPECT_EQ(Rendered().size(), 512u);

    font.SetFormatting(0);
    for (int i = 0; i < 3; ++i)
        font.Draw(std::string(512, 'A'));
    EXPECT_EQ(Rendered().size(), 610u);
}

TEST_F(Fonts, ANameLoadsOnceAndANewCurrentFontInheritsTheTargets)
{
    const size_t freeBefore = g_App->mainHeap->TotalMemoryFree();
    EXPECT_TRUE(font.Load(kDiscDevice, "test", "test", 1024, 0));
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeBefore);

    font.Set2DRenderTarget(layer.Get2DRenderTarget());
    font.Load(kDiscDevice, "second", "test.fnt", 16, 0);
    EXPECT_FALSE(font.SetFont("Second"));
    // The second argument keeps the targets from being carried over. Without it, as below, the
    // font that becomes current takes them from the one before.
    font.SetFont("second", true);
    EXPECT_FALSE(font.Get2DRenderTarget());
    font.SetFont("test", true);
    font.SetFont(font.FindFont("second"));
    EXPECT_EQ(font.Get2DRenderTarget(), layer.Get2DRenderTarget());

    font.Draw("A");
    font.Render(true);
    // The sprite already in the layer belongs to a font that goes away, so it has to leave the
    // layer too.
    font.UnloadAll();
    font.SetScale(2, 2, 2);
    EXPECT_FALSE(font.Draw("A") || font.Render(true));
    EXPECT_TRUE(layer.GetSprites().empty());
}

TEST_F(Fonts, ADamagedFileIsRefusedOrSafeToDraw)
{
    font.UnloadAll();
    const DamagedFile file{*this, "fonts/bad.fnt", TestFont(), [&] {
                               const bool loaded = font.Load(kDiscDevice, "bad", "bad", 16, 0);
                               font.SetFont("bad");
                               font.Draw("A \xE9\xFF");
                               font.Render(true);
                               // UnloadAll comes first so that it runs even after a refused load.
                               // A "bad" that stayed loaded would keep the next damaged file from
                               // being read, since a name loads once.
                               return font.UnloadAll() && loaded;
                           }};
    file.ExpectRefused({
        {0x02, {4, 1}, "cut short"},  // the page would start a byte later
        {0x08, {1}, "cut short"},
        {0x14, {0x7F, 0xC0}, "not a number"},
        {0x64, {2}, "cut short"},
        {0xA8 + 0x1C, {21}, "intensity"},
        {0xA8 + 0x2B, {32}, "outside"},
        {0x13C + 2 * 'A', {1}, "glyph that is not there"},
    });
    file.ExpectTruncationsRefused(file.sound.size());
    file.ExpectCorruptionSurvived(0, 0x140);
}

TEST_F(Fonts, TheBuiltInFontPrintsAtOnceInCells)
{
    // Column 1 and row 1 at this scale are (35, 58). A glyph's first column is blank, and '_' fills the next five of
    // its last row.
    font.DSetScale(2, 2);
    font.DSetColor(0xFF800000);
    const host::Picture picture = Shoot([&] { font.DPrintfXY("_\xAF\n_\t_", 1, 1); });
    constexpr GXColor kInk{255, 128, 0}, kPaper{0, 0, 0};
    EXPECT_TRUE(IsNearRgb(picture.At(37, 72), kInk));
    EXPECT_TRUE(IsNearRgb(picture.At(36, 72), kPaper));
    EXPECT_TRUE(IsNearRgb(picture.At(37, 71), kPaper));
    EXPECT_TRUE(IsNearRgb(picture.At(53, 58), kInk)) << "the macron";
    EXPECT_TRUE(IsNearRgb(picture.At(37, 88), kInk)) << "the second line";
    EXPECT_TRUE(IsNearRgb(picture.At(53, 88), kPaper)) << "a tab ends the text";
}

TEST(MainFont, EveryPrintableCharacterHasAShapeOfItsOwn)
{
    TestGraphics graphics(TestGraphics::kPal);
    graphics.LoadMainFont();
    // 16 by 16 cells of 40 by 33 fill 640 by 528, which is why the test needs the PAL height.
    const auto cell = [](int character) { return std::pair(character % 16 * 40, character / 16 * 33); };
    const auto isPrintable = [](int c) { return (c > ' ' && c < 0x7F) || (c > 0xA0 && c != 0xAD); };

    const host::Picture picture = graphics.Shoot([&] {
        g_App->font->SetScale(0.5f, 0.5f, 1);
        for (int character = ' '; character < 256; ++character) {
            const auto [x, y] = cell(character);
            g_App->font->Draw(std::string(1, static_cast<char>(character)), x + 8.0f, y + 4.0f, 0);
        }
    });

    std::set<Bytes> shapes;
    for (int character = 0; character < 256; ++character) {
        const auto [x, y] = cell(character);
        Bytes shape;
        for (int i = 0; i < 40 * 33; ++i)
            shape.push_back(picture.At(x + i % 40, y + i / 40).r);
        if (isPrintable(character)) {
            EXPECT_GT(*std::ranges::max_element(shape), 200) << character << " is faint";
            // Each glyph is drawn at the same offset in its cell, so equal shapes give equal bytes
            // and the insertion fails.
            EXPECT_TRUE(shapes.insert(shape).second) << character << " looks like another";
        }
    }
}

}  // namespace
