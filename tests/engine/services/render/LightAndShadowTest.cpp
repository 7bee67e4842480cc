/*
 * Draws small scenes of lit and shadow-throwing cards and compares single pixels of the picture
 * with colours worked out by hand. LitStage adds suns and lamps to a card stage; ShadowStage puts
 * a wall and a slanting sun on top, so that a shadow test adds its casters, shows the stage and
 * samples points through At. A lit white card is expected to show the ambient 64 plus the light's
 * colour times the cosine between the light and the card's normal. Objects are numbered as they
 * are added (light0, card0), and tests use these names to change them between frames. Shadows need
 * a second frame, hence Show(2) or a further Shoot.
 */
#include "engine/objects/view/GCamera.h"
#include "engine/objects/view/GLight.h"
#include "host/graphics/GXStages.h"
#include "tests/support/engine/CardStage.h"

namespace {

using disc::Mesh;
using disc::scene::Rgba;

constexpr auto At = CardStage::At;

testing::AssertionResult Is(GXColor actual, uint8_t r, uint8_t g, uint8_t b)
{
    return IsNearRgb(actual, {r, g, b}, 3);
}

/// Whatever is lit also gets an ambient light of 64.
class LitStage : public CardStage {
public:
    /// Shines along -z when `turn` is 180.
    disc::scene::Object& Sun(disc::scene::Value color, float turn = 180.0f)
    {
        // The light points along +z at a turn of 0, so 120 degrees gives the direction (0.87, 0,
        // -0.5): a card facing +z then gets a cosine of 0.5, half of the colour.
        return Light(0, 0, 0, color).Set({{"lType", GLightKind::Directional}, {"ry", turn}});
    }

    /// Far enough in front of a card at (x, 0, 0) to light all of it squarely.
    disc::scene::Object& Lamp(float x, float range, disc::scene::Value color)
    {
        // The scale along x is the light's reach. The lamp hangs 100 in front of the card, so a
        // range of 110 passes the card's middle by 10.
        return Light(x, 0, 100, color).Set("sx", range);
    }

    void LitCard(float x) { Card("white", x, 0, 0, {{"meshMt", GMaterial::VertexLit}}); }

private:
    disc::scene::Object& Light(float x, float y, float z, disc::scene::Value color)
    {
        // One counter serves suns and lamps alike, so names are unique and the first light of a
        // stage is light0, whatever its kind.
        return scene.Add("light" + std::to_string(m_lights++)).At(x, y, z).With("Light", {{"lColor", color}});
    }

    int m_lights = 0;
};

TEST(Lighting, EachMaterialTakesTheLightItsOwnWay)
{
    // With the sun at a cosine of 0.5, a lit card shows 64 + 200/2 = 164, 64 + 100/2 = 114 and 64
    // + 0 = 64. White means that the card took no light, which is also expected of the material
    // numbers -1 and 7 and of lighting 3.
    const struct {
        int material;
        GLighting lighting;
        GXColor expected;
    } cases[] = {
        {0, GLighting::Character, {255, 255, 255}},  {1, GLighting::Character, {164, 114, 64}},
        {3, GLighting::Character, {255, 255, 255}},  {5, GLighting::Character, {255, 255, 255}},
        {6, GLighting::Character, {164, 114, 64}},   {1, GLighting::None, {255, 255, 255}},
        {1, GLighting::Widget, {211, 211, 211}},     {7, GLighting::Character, {255, 255, 255}},
        {-1, GLighting::Character, {255, 255, 255}}, {1, GLighting{3}, {255, 255, 255}},
    };
    LitStage stage;
    stage.Sun(Rgba(200, 100, 0), 120.0f);
    // Ten cards stand 5 apart from x = -20 to 25. The second loop starts from -25 again and must
    // walk the cases in the same order, or pixels would be compared with another card's colour.
    float x = -25;
    for (const auto& c : cases)
        stage.Card("white", x += 5, 0, 0, {{"meshMt", GMaterial{c.material}}, {"meshLt", c.lighting}});

    const host::Picture picture = stage.Show();
    x = -25;
    for (const auto& c : cases)
        EXPECT_TRUE(IsNearRgb(At(picture, x += 5, 0), c.expected, 2)) << "material " << c.material;
}

TEST(Lighting, PerPixelAndRefractiveAreLitThroughTheColourStageOfTheDrawBefore)
{
    LitStage stage;
    stage.LoadModels({{"grey", {{Mesh::Rectangle(4, 4).Tint({128, 128, 128}), "gold"}}}}, {});
    stage.Sun(Rgba(200, 100, 0), 120.0f);
    stage.Card("grey", -5, 0, 0, {{"meshMt", GMaterial::VertexLit}});
    stage.Card("grey", 0, 0, 0, {{"meshMt", GMaterial::PerPixelLit}});
    stage.Card("grey", 5, 0, 0, {{"meshMt", GMaterial::Refractive}});

    // Half of the sun's light plus the ambient, which for Refractive is the vertex's grey; times grey, times yellow.
    host::Picture picture = stage.Show();
    // Per pixel: (64 + 100) * 128/255 = 82 and (64 + 50) * 128/255 = 57, and yellow lets no blue
    // through. Refractive starts from 128 instead of 64: (128 + 100) * 128/255 = 114 and (128 +
    // 50) * 128/255 = 89.
    EXPECT_TRUE(Is(At(picture, 0, 0), 82, 57, 0));
    EXPECT_TRUE(Is(At(picture, 5, 0), 114, 89, 0));

    // With the vertex-lit card switched off, nothing drawn ahead of these two sets colour stage 0
    // again. The Replace set by hand stays in force, and both cards show the plain yellow of their
    // texture.
    stage.Obj("card0").SetAttrib("ern0", false);
    GXSetTevOp(0, GXTevMode::Replace);
    picture = stage.Shoot();
    EXPECT_TRUE(Is(At(picture, 0, 0), 255, 255, 0));
    EXPECT_TRUE(Is(At(picture, 5, 0), 255, 255, 0));
}

TEST(Lighting, AMeshALightOrACameraWithoutATransformDoesNothing)
{
    LitStage stage;
    stage.LitCard(-5);
    stage.scene.Add("mesh").With("Mesh", {{"mesh0", "red"}});
    stage.scene.Add("sun").With("Light", {{"lType", GLightKind::Directional}, {"lColor", Rgba(0, 0, 0)}});
    stage.scene.Add("eye").With("Camera", {{"cBType", GCameraBuffer{3}}});

    const host::Picture picture = stage.Show();
    // The default light from above adds 56 to the ambient 64. Had the black sun counted, it would
    // have taken that light's place and left 64.
    EXPECT_TRUE(Is(At(picture, -5, 0), 120, 120, 120));
    EXPECT_TRUE(Is(At(picture, 0, 0), 0, 0, 0));
}

TEST(Lighting, OnlyTheFirstActiveDirectionalLightCountsAndWithoutOneItComesFromAbove)
{
    LitStage stage;
    stage.LitCard(0);
    // Type 3 does not count as directional, so the card keeps the default light's 120 and gets no
    // blue.
    stage.Sun(Rgba(0, 0, 200)).Set("lType", GLightKind{3});
    EXPECT_TRUE(Is(At(stage.Show(), 0, 0), 120, 120, 120));

    stage.Sun(Rgba(0, 0, 200)).Set("lActive", false);
    stage.Sun(Rgba(100, 0, 0));
    stage.Sun(Rgba(0, 100, 0));
    // 64 + 100 in red alone: the inactive blue sun is passed over, and the green one comes too
    // late.
    EXPECT_TRUE(Is(At(stage.Show(), 0, 0), 164, 64, 64));
}

TEST(Lighting, AnItemGetsTheThreePointLightsItLiesDeepestIn)
{
    LitStage stage;
    stage.LitCard(0);
    stage.Sun(Rgba(10, 10, 10));
    stage.Lamp(0, 300, Rgba(100, 0, 0));
    stage.Lamp(0, 120, Rgba(0, 0, 50));
    stage.Lamp(0, 150, Rgba(0, 100, 0));
    stage.Lamp(0, 120, Rgba(0, 0, 100));  // as strong as the weakest, and later
    stage.Lamp(0, 110, Rgba(50, 50, 50));
    // Range less the distance of 100 gives depths of 200, 20, 50, 20 and 10. Red, green and the
    // later of the two equal blues are kept, so each channel is 64 + 10 + 100 = 174. The earlier
    // blue would give 124 in blue instead.
    EXPECT_TRUE(Is(At(stage.Show(), 0, 0), 174, 174, 174));
}

TEST(Lighting, EveryItemOfABucketHasItsOwnLights)
{
    LitStage stage;
    stage.Sun(Rgba(0, 0, 40));
    for (const float x : {-20.0f, 0.0f, 20.0f})
        stage.LitCard(x);
    stage.Lamp(-20, 100.5f, Rgba(100, 0, 0));
    // It falls short of the card's middle, but not by more than the card's size, which counts as 2.
    stage.Lamp(20, 99.99f, Rgba(0, 100, 0));

    const host::Picture picture = stage.Show();
    EXPECT_TRUE(Is(At(picture, -20, 0), 164, 64, 104));
    // The middle card is 101.98 from both lamps and must get neither. The numbers fit a comparison
    // of squares: 100² - 99.99² is 1.9999, just under the card's 2, while 20² + 100² - 100.5² is
    // 299.75.
    EXPECT_TRUE(Is(At(picture, 0, 0), 64, 64, 104));
    EXPECT_TRUE(Is(At(picture, 20, 0), 64, 164, 104));
}

TEST(Lighting, APointLightThatReachesNothingInViewIsCulled)
{
    LitStage stage;
    stage.Lamp(0, 10, Rgba(255, 0, 0));
    stage.Load(stage.scene);
    GObject& lamp = stage.Obj("light0");
    // With a reach of 10, the lamp at z = 40 extends back to z = 30, but at z = 42 only to z = 32,
    // where the window with the main camera's view stands in a later test.
    for (const auto& [z, taken] : {std::pair{40.0f, true}, {42.0f, false}}) {
        lamp.SetAttrib("tz", z);
        IRenderingList& list = stage.StartList();
        EXPECT_EQ(GFn_Light(lamp).Render(list, GFn_Camera(stage.Obj("camera")).Data().frustum, false), taken) << z;
    }
}

/// A wall at z = 0, and light that comes from the left at 45 degrees. What is at z = 10 throws its shadow 10 to the
/// right.
class ShadowStage : public LitStage {
public:
    explicit ShadowStage(GMaterial wall = GMaterial::PreLit)
    {
        // An L of two rectangles: x -6 to 6 for y -6 to 0, and x -6 to 0 for y 0 to 6. The empty
        // upper right corner makes a shadow that is mirrored or turned show up.
        Mesh corner = Mesh::Rectangle(12, 6).Move({0, -3, 0}).Add(Mesh::Rectangle(6, 6).Move({-3, 3, 0}));
        LoadModels({{"wall", {{Mesh::Rectangle(60, 50), "solid"}}}, {"corner", {{corner.Tint(Color::Red), "solid"}}}},
                   {});
        Sun(Rgba(255, 255, 255), 135.0f);
        // The wall is added first and becomes card0, so a test's own first card is card1.
        Card("wall", 0, 0, 0, {{"meshMt", wall}});
    }
};

TEST(Shadows, FallAlongTheLightFromTheSecondFrameOn)
{
    ShadowStage stage;
    stage.Card("corner", 0, 0, 10, {{"mShad", true}});
    EXPECT_TRUE(Is(At(stage.Show(), 13, -3), 255, 255, 255));

    const host::Picture picture = stage.Shoot();
    // Moved 10 to the right, the shadow covers x 4 to 16 for y -6 to 0, and x 4 to 10 for y 0 to
    // 6. The samples lie in both parts, in the notch, one unit past the right end and one unit
    // below.
    EXPECT_TRUE(Is(At(picture, 13, -3), 200, 200, 200));
    EXPECT_TRUE(Is(At(picture, 7, 3), 200, 200, 200));
    EXPECT_TRUE(Is(At(picture, 13, 3), 255, 255, 255)) << "the caster's notch";
    EXPECT_TRUE(Is(At(picture, 17, -3), 255, 255, 255));
    EXPECT_TRUE(Is(At(picture, 13, -7), 255, 255, 255));
    EXPECT_TRUE(Is(At(picture, -3, -3), 255, 0, 0));
    EXPECT_TRUE(Is(picture.At(5, 200), 0, 0, 0)) << "the map must not stay in the picture";

    stage.Obj("card1").SetAttrib("mShad", 0);
    EXPECT_TRUE(Is(At(stage.Shoot(), 13, -3), 255, 255, 255));
}

TEST(Shadows, DarkenOnlyTheMaterialsThatReceiveThem)
{
    for (const auto& [material, grey] :
         {std::pair{GMaterial::VertexLitShadow, 189}, {GMaterial::PreLitNoShadow, 255}}) {
        ShadowStage stage(material);
        stage.Card("corner", 0, 0, 10, {{"mShad", true}});
        EXPECT_TRUE(Is(At(stage.Show(2), 13, -3), grey, grey, grey));
    }
}

// The window sees where the shadow falls, but not what throws it, so it has no casters of its own.
TEST(Shadows, AWindowWithoutCastersThrowsNoneAndKeepsThePictureBehindIt)
{
    ShadowStage stage;
    stage.Card("corner", 0, 0, 10, {{"mShad", true}});
    stage.scene.Add("window")
        .At(13, -3, 32)
        .With("Camera", {{"cFov", 5.0f}})
        .At(400, 300)
        .Set({{"2Dsx", 64.0f}, {"2Dsy", 40.0f}, {"2DPri", 5}});

    const host::Picture picture = stage.Show(2);
    EXPECT_TRUE(Is(At(picture, 13, -3), 200, 200, 200));
    EXPECT_TRUE(Is(At(picture, -3, -3), 255, 0, 0));
    EXPECT_TRUE(Is(picture.At(400 + 32, 300 + 20), 255, 255, 255));
}

// The window sees what the main camera sees, at half the size, in the bottom right quarter of the picture. Its own
// shadow pass must neither wipe the picture behind it nor take that picture for shadows.
TEST(Shadows, AWindowWithCastersThrowsItsOwnAndKeepsThePictureBehindIt)
{
    // The window's middle is pixel (480, 396), and a unit is 5 pixels there. Rows count downwards,
    // so y is subtracted.
    const auto window = [](const host::Picture& picture, int x, int y) { return picture.At(480 + 5 * x, 396 - 5 * y); };
    ShadowStage stage;
    stage.Card("corner", 0, 0, 10, {{"mShad", true}});
    stage.scene.Add("window")
        .At(0, 0, 32)
        .With("Camera", {{"cFov", 45.0f}, {"cRen", false}})
        .At(320, 264)
        .Set({{"2Dsx", 320.0f}, {"2Dsy", 264.0f}, {"2DPri", 5}});
    // While the window is switched off, the picture is the main camera's alone and can serve as
    // the reference. Afterwards two more frames are shot, so that the window's own shadow has its
    // second frame.
    const host::Picture behind = stage.Show(2);
    stage.Obj("window").SetAttrib("cRen", true);
    const host::Picture picture = stage.Shoot(2);

    EXPECT_TRUE(Is(window(picture, 13, -3), 200, 200, 200));
    EXPECT_TRUE(Is(window(picture, 7, 3), 200, 200, 200));
    EXPECT_TRUE(Is(window(picture, 13, 3), 255, 255, 255)) << "the caster's notch";
    EXPECT_TRUE(Is(window(picture, 17, -3), 255, 255, 255));
    EXPECT_TRUE(Is(window(picture, -3, -3), 255, 0, 0));

    // Outside the window, every byte of the picture is as the main camera left it, alpha included.
    int changed = 0;
    for (int y = 0; y < picture.height; ++y) {
        // Rows above 264 are compared over the full width, the rows from there on only up to
        // column 320, where the window begins.
        for (int x = 0; x < (y < 264 ? picture.width : 320); ++x) {
            const GXColor a = picture.At(x, y), b = behind.At(x, y);
            changed += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    }
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(Is(At(picture, 7, 3), 200, 200, 200));
}

TEST(Shadows, GlassAndGlowCastNone)
{
    ShadowStage stage;
    // The cards stand 5 apart in height, so each shadow would fall at x = 10 at its own height.
    // The plain red card is the control: its shadow shows that the pass ran at all.
    stage.Card("red", 0, 0, 10, {{"mShad", true}});
    stage.Card("redGlass", 0, 5, 10, {{"mShad", true}});
    stage.Card("red", 0, -5, 10, {{"mShad", true}, {"mGlow", true}});
    const host::Picture picture = stage.Show(2);
    EXPECT_TRUE(Is(At(picture, 10, 0), 200, 200, 200));
    EXPECT_TRUE(Is(At(picture, 10, 5), 255, 255, 255));
    EXPECT_TRUE(Is(At(picture, 10, -5), 255, 255, 255));
}

}  // namespace
