/*
 * Draws quads, outlines and screen transitions through the engine and checks the pixels that come
 * out. The fixture writes a four-colour sheet and adds a camera; a test then fills the scene,
 * loads it into the stage, takes a picture and compares edges or single pixels with numbers worked
 * out by hand. Objects belong in the scene before it is loaded, and later changes go to the live
 * objects of the stage. A few tests call the code for reading, frames or texture coordinates
 * directly.
 */
#include "engine/objects/interface/GShape.h"

#include "disc/formats/picture/TargaWriter.h"
#include "engine/objects/interface/GLine.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/util/ByteReader.h"
#include "tests/engine/objects/interface/InterfaceStage.h"

namespace {

using namespace disc::scene;

constexpr GXColor kBlack{0, 0, 0};
constexpr GXColor kWhite{255, 255, 255};
constexpr GXColor kRed{255, 0, 0};
constexpr GXColor kGreen{0, 255, 0};
constexpr GXColor kBlue{0, 0, 255};

/// 32 x 32: red and green above blue and white.
disc::Image Sheet()
{
    constexpr Color kFrames[] = {Color::Red, Color::Green, Color::Blue, Color::White};
    disc::Image sheet(32, 32);
    // The first term picks the half by row, the second by column. Texel 528 is row 16, column 16:
    // 528 / 512 * 2 + 16 / 16 = 3, which is white.
    for (int texel = 0; texel < 32 * 32; ++texel)
        sheet.At(texel % 32, texel / 32) = kFrames[texel / 512 * 2 + texel % 32 / 16];
    return sheet;
}

struct QuadShape : testing::Test {
    QuadShape()
    {
        TestStage::AddCamera(scene);
        // Must be there before a test loads a scene whose "shptex" names it.
        stage.data.Write("textures/sheet.tga", disc::WriteTarga(Sheet()));
    }

    TestStage stage;
    Scene scene{"World_Test"};
};

TEST_F(QuadShape, ReadsAndPrintsItsCornersClockwise)
{
    // Eight big-endian floats, x before y, clockwise from the top left. Reading them row by row
    // would swap the last two corners.
    constexpr uint8_t kBlock[] = {
        0xBF, 0x80, 0, 0, 0xC0, 0x00, 0, 0,  // -1, -2
        0x40, 0x40, 0, 0, 0xC0, 0x80, 0, 0,  // 3, -4
        0x40, 0xA0, 0, 0, 0x40, 0xC0, 0, 0,  // 5, 6
        0xC0, 0xE0, 0, 0, 0x3F, 0x00, 0, 0,  // -7, 0.5
    };
    GFn_Shape shape(stage.Add("quad", {GSetType::QuadShape}));
    ByteReader in(kBlock);
    shape.HandleCustomTag({.readFrom = &in});
    // Four corners of 8 bytes use up the 32 bytes exactly.
    EXPECT_TRUE(in.Ok() && in.Remaining() == 0);

    testing::internal::CaptureStdout();
    shape.HandleCustomTag({.printTo = stdout});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tTL: -1.00 -2.00\n\tTR: 3.00 -4.00\n\tBR: 5.00 6.00\n\tBL: -7.00 0.50\n");
}

TEST_F(QuadShape, IsPlacedTintedAndOrderedByItsObject)
{
    // Added first and still drawn over "plain", because of its "2DPri". The alpha of 0 in the
    // colour does not count: the quad comes out solid blue.
    scene.Add("front").At(110, 110).Set("2DPri", 5).Quad(0, 0, 10, 10, {{"shpclr", Rgba(0, 0, 255, 0)}});
    scene.Add("plain").At(100, 100).With("QuadShape", {{"shpclr", Rgba(255, 0, 0)}});
    Object& turned = scene.Add("parent").At(300, 100).Add("turned").At(0, 50);
    // The place is the parent's plus its own: 300, 150. Scaling makes the quad 60 by 10, and the
    // turn sends its x axis up the screen, so it spans 90 to 150 down and 300 to 310 across.
    turned.Set({{"2Drot", 90.0f}, {"2Dsx", 2.0f}}).Quad(0, 0, 30, 10, {{"shpclr", Rgba(0, 255, 0)}});
    scene.Add("half").At(100, 300).With("QuadShape", {{"shpalph", 0.5f}});
    // An alpha of 0 hides the outline as well: the red edges checked below end at 132, with
    // "plain".
    scene.Add("hidden").At(300, 300).With("QuadShape", {{"shpalph", 0.0f}}).With("Line", {{"lnclr", Rgba(255, 0, 0)}});
    scene.Add("nowhere").With("QuadShape");
    stage.Load(scene);

    const host::Picture picture = stage.Shoot();
    // With no corners given, a quad reaches 32 each way from its object: 100 - 32 = 68 and 100 +
    // 32 = 132.
    EXPECT_EQ(EdgesOf(picture, kRed), (Edges{68, 68, 132, 132}));
    EXPECT_EQ(EdgesOf(picture, kBlue), (Edges{110, 110, 120, 120}));
    EXPECT_EQ(EdgesOf(picture, kGreen), (Edges{300, 90, 310, 150}));
    EXPECT_EQ(EdgesOf(picture, {127, 127, 127}), (Edges{68, 268, 132, 332}));
    EXPECT_EQ(EdgesOf(picture, kWhite), Edges{});
}

TEST_F(QuadShape, ASpawnedCopyHasItsTemplatesCornersAndTexture)
{
    // Only the template. The checks look at the copy that the script puts in the spawnable scope.
    Object& note = scene.Add("note").Inactive().At(100, 100);
    note.Quad(0, 0, 40, 20, {{"shptex", "sheet"}});
    scene.Add("spawner").At(0, 0, 0).Script("spawn", {Do("SPAWN_OBJ", note, kMe, 0)});
    stage.Load(scene);
    stage.Execute("spawn", &stage.Obj("spawner"));
    stage.Step();

    // Has to end the test on failure, because GetAt(0) needs an element.
    ASSERT_EQ(g_shape[GScope::Spawnable].GetCount(), 1);
    const GShape& copy = *g_shape[GScope::Spawnable].GetAt(0);
    EXPECT_EQ(copy.corners[kBottomRight], Vector2(40, 20));
    EXPECT_TRUE(copy.surface.IsTextured());
}

// A row holds 1 / width frames. For a width of 0.25 that is 4, so frame 5 is column 1 of row 1 and
// starts at 0.25, 0.5. Sizes of 0 and above 1 need limits: a width of 0 puts frame 999 at the
// start of row 1, and a width of 2 puts frame 3 in row 3, at 3 * 0.25 = 0.75.
TEST(SpriteSheet, FramesAreCountedRowByRow)
{
    const struct {
        Vector2 size;
        int32_t frame;
        Vector2 start;
    } cases[] = {
        {{0.25f, 0.5f}, 5, {0.25f, 0.5f}},
        {{0.1f, 0.5f}, 9, {0.9f, 0.0f}},      // ten to a row, not nine
        {{0.0f, 0.0f}, 999, {0.0f, 0.001f}},  // 999 to a row
        {{2.0f, 0.25f}, 3, {0.0f, 0.75f}},    // one to a row, not none
    };
    for (const auto& c : cases) {
        const Vector2 start = GSurface{.frameSize = c.size, .frame = c.frame}.LocateFrame();
        EXPECT_FLOAT_EQ(start.x, c.start.x) << c.size.x;
        EXPECT_FLOAT_EQ(start.y, c.start.y) << c.size.x;
    }
}

TEST_F(QuadShape, MapsItsTexture)
{
    // Halves both ways give four frames: frame 1 is the green quarter, and frame 2, the first of
    // the second row, the blue one.
    const Properties quarter = {{"shpfrmw", 0.5f}, {"shpfrmh", 0.5f}};
    // An offset of 0.5 swaps the columns: the left point lies at 8 / 64 = 0.125 of the width, and
    // 0.625 is in the green half.
    const struct {
        Properties values;
        std::array<GXColor, 4> expected;  // 24 from the middle both ways: top left, top right, bottom left and right
    } cases[] = {
        {{}, {kRed, kGreen, kBlue, kWhite}},
        {{quarter[0], quarter[1], {"scrfrm", 1}}, {kGreen, kGreen, kGreen, kGreen}},
        {{quarter[0], quarter[1], {"scrfrm", 2}}, {kBlue, kBlue, kBlue, kBlue}},
        {{{"shtxoff", 0.5f}}, {kGreen, kRed, kWhite, kBlue}},
        {{{"shpproj", Enum(1)}}, {kWhite, kBlue, kGreen, kRed}},
        {{{"shpproj", Enum(2)}}, {kRed, kGreen, kBlue, kWhite}},
        {{{"shpproj", Enum(2)}, {"svtxoff", 0.5f}}, {kGreen, kRed, kWhite, kBlue}},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        // Quads are 64 wide, so steps of 80 leave gaps of 16, and the seventh ends at 562, within
        // the screen's 640.
        Object& quad = scene.Add("quad" + std::to_string(i)).At(50.0f + 80.0f * i, 100);
        quad.With("QuadShape", {{"shptex", "sheet"}}).Set(cases[i].values);
    }
    stage.Load(scene);

    const host::Picture picture = stage.Shoot();
    for (int i = 0; i < std::ssize(cases); ++i) {
        for (int at = 0; at < 4; ++at) {
            // The remainder picks the side and the quotient the height: in case 0, at = 2 gives
            // 26, 124, the bottom left.
            const GXColor pixel = picture.At(50 + 80 * i + (at % 2 ? 24 : -24), at / 2 ? 124 : 76);
            EXPECT_TRUE(IsNearRgb(pixel, cases[i].expected[at], 2)) << "case " << i << ", corner " << at;
        }
    }
}

TEST_F(QuadShape, LooksForAMissingTextureTwiceAndForAFoundOneAlways)
{
    scene.Add("early").With("QuadShape", {{"shptex", "second"}});
    scene.Add("late").With("QuadShape", {{"shptex", "third"}});
    stage.Load(scene);
    const auto isTextured = [&](const char* name) { return GFn_Shape(stage.Obj(name)).Data().surface.IsTextured(); };

    // Loading the scene was the first update.
    stage.LoadTexture(disc::EncodeTexture("second", Sheet()));
    stage.Step();
    stage.LoadTexture(disc::EncodeTexture("third", Sheet()));
    // "late" looked during the load and during the first step, both before "third" was there, so
    // this step does not find it.
    stage.Step();
    EXPECT_TRUE(isTextured("early"));
    EXPECT_FALSE(isTextured("late"));

    // A texture that was found is still looked up, so "early" notices its loss. A new name lets
    // "late" search afresh.
    g_App->textureMgr->UnloadTextureSet("second");
    stage.Obj("late").SetAttrib("shptex", "sheet");
    stage.Step();
    EXPECT_FALSE(isTextured("early"));
    EXPECT_TRUE(isTextured("late"));
}

TEST_F(QuadShape, InScreenModeFollowsAPointOfTheWorldWithoutPerspective)
{
    // Half the view is 45 degrees, so x = 0.5 is half way to the edge at any depth.
    scene.Add("marker").At(0.5f, 0, 0).Set("sx", 2.0f).Quad(-5, -5, 10, 10).With("Line", {{"lnclr", Rgba(255, 0, 0)}});
    // One unit is 320 pixels in height too: 0.4125 * 320 = 132, which puts the middle at 264 - 132
    // = 132. The 2D place of 10, 10 has no effect.
    scene.Add("both").At(0, 0.4125f, 0).At(10, 10).Quad(-5, -5, 10, 10, {{"shpclr", Rgba(0, 255, 0)}});
    scene.Add("behind").At(0, 0, 40).Quad(-5, -5, 10, 10, {{"shpclr", Rgba(0, 0, 255)}});
    stage.Load(scene);

    const host::Picture picture = stage.Shoot();
    // The middle is at 320 + 0.5 * 320 = 480, and "sx" doubles the width of 10: 470 to 490.
    EXPECT_EQ(EdgesOf(picture, kWhite), (Edges{470, 259, 490, 269}));
    EXPECT_EQ(EdgesOf(picture, kGreen), (Edges{315, 127, 325, 137}));
    EXPECT_EQ(EdgesOf(picture, kBlue), Edges{});
    EXPECT_EQ(EdgesOf(picture, kRed), Edges{}) << "an outline needs a 2D transform";
}

TEST_F(QuadShape, AnOutlineKeepsItsThicknessAndMayBeTextured)
{
    // The quad grows to 128 and spans 36 to 164. The outline adds its 2 pixels outside that,
    // unscaled: 34 to 166.
    Object& scaled = scene.Add("scaled").At(100, 100).Set({{"2Dsx", 2.0f}, {"2Dsy", 2.0f}});
    scaled.With("QuadShape", {{"shpclr", Rgba(0, 255, 255)}})
        .With("Line", {{"lnthick", 2}, {"lnclr", Rgba(255, 255, 0)}});
    Object& framed = scene.Add("framed").At(300, 100).With("QuadShape", {{"shpclr", Rgba(0, 0, 0)}});
    framed.With("Line", {{"lnthick", 8}, {"lnclr", Rgba(255, 255, 255)}, {"lntex", "sheet"}, {"lhtxoff", 0.5f}});
    stage.Load(scene);

    // The box is the quad with 8 more on each side: 260 to 340 across and 60 to 140 down. The
    // point 336, 80 lies at 76 / 80 = 0.95 and 20 / 80 = 0.25, in the green quarter. With the
    // offset of 0.5 it would be red, so drawing does not apply it.
    const auto expectStretchedFrame = [](const host::Picture& picture) {
        const struct {
            int x, y;
            GXColor color;
        } cases[] = {
            {280, 64, kRed},   {290, 64, kRed},   {336, 80, kGreen},  {320, 136, kWhite},
            {290, 136, kBlue}, {264, 120, kBlue}, {300, 100, kBlack},
        };
        for (const auto& c : cases)
            EXPECT_TRUE(IsNearRgb(picture.At(c.x, c.y), c.color)) << c.x << ", " << c.y;
    };
    const host::Picture picture = stage.Shoot(2);
    EXPECT_EQ(EdgesOf(picture, {255, 255, 0}), (Edges{34, 34, 166, 166}));
    EXPECT_EQ(EdgesOf(picture, {0, 255, 255}), (Edges{36, 36, 164, 164}));
    expectStretchedFrame(picture);

    // An outline always stretches its texture over its box: "lnproj" is only kept.
    stage.Obj("framed").SetAttrib_Enum("lnproj", 2);
    expectStretchedFrame(stage.Shoot());

    // The texel projection, asked for: the frame's middle at the origin, and the offset applied.
    EXPECT_EQ(GFn_Line(stage.Obj("framed")).CalculateUV({8, -16}, {}, {}, GProjection::Texels), Vector2(1.25f, 0.0f));

    // Frame 3 of ten to a row, from the left: 0.3 - 0.1 + 0.05 + 1 / 32, rounded to float at each step.
    GObject& framedObject = stage.Obj("framed");
    framedObject.SetAttrib("lnfrmw", 0.1f);
    framedObject.SetAttrib("lcrfrm", 3);
    framedObject.SetAttrib("lhtxoff", -0.1f);
    // Compared exactly: the value is one float step above 0.28125, so adding the same terms in
    // another order may fail here.
    EXPECT_EQ(GFn_Line(framedObject).CalculateUV({1, 0}, {}, {}, GProjection::Texels), Vector2(0x1.200002p-2f, 0.5f));
}

TEST_F(QuadShape, IsDrawnOnceHoweverManyCamerasThereAre)
{
    scene.Add("inset").At(0, 0, 32).At(600, 500).With("Camera");
    scene.Add("half").At(100, 100).With("QuadShape", {{"shpalph", 0.5f}});
    stage.Load(scene);
    // Drawn again for "inset", the pixel would rise from 127 to about 191.
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(100, 100), {127, 127, 127}));
}

// A load screen draws the sprites that are left from the last frame.
TEST_F(QuadShape, AnOutlineMayGoBeforeItsSpriteDoes)
{
    scene.Add("framed").At(100, 100).With("QuadShape").With("Line", {{"lnclr", Rgba(255, 0, 0)}});
    stage.Load(scene);
    stage.Play();
    // Comes after Play, so that a frame has been drawn with the outline before its object goes.
    g_pWorldRoot->RemoveObject(&stage.Obj("framed"), GOrphans::Remove, GSlotLists::Release);
    EXPECT_EQ(EdgesOf(stage.TestGraphics::Shoot(), kRed), Edges{});
}

TEST(SceneTransition, FadesAndWipesOverTheInterface)
{
    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    // The alpha of 0 in the colour is not used: the wiped part is still solid red.
    scene.Add("curtain").With("SceneTransition", {{"stcolor", Rgba(255, 0, 0, 0)}});
    scene.Add("quad").At(320, 264).Set("2DPri", 900).With("QuadShape", {{"shpclr", Rgba(0, 0, 255)}});
    TestStage stage(scene);
    GObject& curtain = stage.Obj("curtain");
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(320, 264), kBlue));

    curtain.SetAttrib("stfade", 0.5f);
    curtain.SetAttrib("stWipe", 0.25f);
    // A wipe of 0.25 covers a quarter of the screen and leaves the rest faded: 640 / 4 = 160 from
    // the left, 528 / 4 = 132 from the top. Type 0 splits the quarter into 66 at the top and 66 at
    // the bottom, so the box around its red is the whole screen and only the faded box shows the
    // gap.
    const struct {
        int32_t type;
        Edges covered;
        Edges faded;
    } cases[] = {
        {0, {0, 0, 640, 528}, {0, 66, 640, 462}},  {1, {0, 0, 160, 528}, {160, 0, 640, 528}},
        {2, {480, 0, 640, 528}, {0, 0, 480, 528}}, {3, {0, 0, 640, 132}, {0, 132, 640, 528}},
        {4, {0, 396, 640, 528}, {0, 0, 640, 396}}, {5, {}, {0, 0, 640, 528}},
    };
    for (const auto& c : cases) {
        curtain.SetAttrib_Enum("stWipeT", c.type);
        const host::Picture picture = stage.Shoot();
        EXPECT_EQ(EdgesOf(picture, kRed), c.covered) << c.type;
        EXPECT_EQ(EdgesOf(picture, {127, 0, 0}), c.faded) << c.type;
        // The middle lies in the faded part in each case: half red over the blue quad.
        EXPECT_TRUE(IsNearRgb(picture.At(320, 264), {127, 0, 128}));
    }
    EXPECT_TRUE(curtain.GetAttribute("stfade")->flags & kAttributeNotSaved);
}

}  // namespace
