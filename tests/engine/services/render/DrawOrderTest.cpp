/*
 * Checks in which order and with which blending things reach the picture. Items enter a rendering
 * list either from scene objects, through stage.Show, or by hand, between StartList and
 * ShootLists, and the picture is then sampled at points of the plane z = 0. Items that overlap
 * reveal their order by the colour on top or, where they are blended, by the mixture. Opaque items
 * come first, then glass from back to front, then glow; widgets and the sky have rules of their
 * own.
 */
#include "engine/objects/view/GCamera.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/render/IMesh.h"
#include "engine/services/render/IRenderingEngine.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRRender.h"
#include "tests/support/engine/CardStage.h"

#include <vector>

namespace {

using disc::Mesh;

constexpr auto At = CardStage::At;

testing::AssertionResult Is(GXColor actual, uint8_t r, uint8_t g, uint8_t b)
{
    return IsNearRgb(actual, {r, g, b}, 2);
}

/// Fills a dynamic mesh with one triangle about the origin.
void AddTriangle(IMesh& mesh, Color color)
{
    mesh.lockVertexBuffer();
    // The corners run counter-clockwise as seen from +z, the side of the camera.
    for (const Vector3 corner : {Vector3{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}})
        mesh.addVertex({corner, Vector3::ZAXIS, {}, color}, kWithPCU | kWithNormal);
    mesh.unlockVertexBuffer();
}

TEST(DrawOrder, TheNearestOpaqueFrontFaceShows)
{
    CardStage stage;
    stage.Card("red", 0, 0, 1);
    stage.Card("green", 2, 0, 0);
    // The nearest of the three, but turned away, so it is left out and red shows.
    stage.Card("blue", 0, 0, 2).Set("ry", 180.0f);
    const host::Picture picture = stage.Show();
    EXPECT_TRUE(Is(At(picture, 1, 0), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, 3.8f, 1.8f), 0, 255, 0));
    EXPECT_TRUE(Is(At(picture, 4.2f, 0), 0, 0, 0));
    EXPECT_TRUE(Is(At(picture, 3, 2.2f), 0, 0, 0));
}

// At one depth the card that is drawn last shows.
TEST(DrawOrder, OpaqueItemsGoByLightingThenMaterialThenTexture)
{
    struct Card {
        const char* model;
        GMaterial material = GMaterial::NonLit;
        GLighting lighting = GLighting::None;
    };
    // The first case is drawn as red, blue, green: the first added stays ahead and the others
    // follow newest first. In the second, yellow comes after blue though it was added before. The
    // last two add the expected card first, so only its material or its lighting can put it last.
    // Lighting outweighs material, which alone would have put green last.
    const struct {
        const char* what;
        std::vector<Card> cards;
        GXColor last;
    } cases[] = {
        {"a texture's first, then newest first", {{"red"}, {"green"}, {"blue"}}, {0, 255, 0}},
        {"a texture stays together", {{"red"}, {"yellow"}, {"blue"}}, {255, 255, 0}},
        {"material", {{"red", GMaterial::PreLitNoShadow}, {"green"}}, {255, 0, 0}},
        {"lighting",
         {{"red", GMaterial::NonLit, GLighting::Widget}, {"green", GMaterial::PreLitNoShadow}},
         {255, 0, 0}},
    };
    CardStage stage;
    stage.Load(stage.scene);
    for (const auto& c : cases) {
        IRenderingList& list = stage.StartList();
        for (const Card& card : c.cards) {
            IMesh mesh;
            IMidLayer::connectToMeshMan().getMesh(card.model, mesh);
            mesh.setMaterialIndex(card.material);
            mesh.setLightingIndex(card.lighting);
            list.AddRenderingObject(mesh);
        }
        EXPECT_TRUE(IsNearRgb(At(stage.ShootLists(), 0, 0), c.last)) << c.what;
    }
}

TEST(DrawOrder, GlassIsBlendedBackToFrontOverWhatIsOpaqueAndGlowComesLast)
{
    CardStage stage;
    stage.Card("green", 0, 3, -1, {{"mGlow", true}});
    // The glass is added out of order and has to be sorted by depth. Unlike an opaque card, it
    // also shows from behind.
    stage.Card("redGlass", 0, 0, 2).Set("ry", 180.0f);
    stage.Card("greenGlass", 0, 0, 0);
    stage.Card("blueGlass", 0, 0, 1);
    stage.Card("white", 0, 0, -2);
    const host::Picture picture = stage.Show();
    // White, then half green, half blue and half red.
    EXPECT_TRUE(Is(At(picture, 0, -1), 159, 63, 95));
    // The glow card lies behind the glass, yet its green is added to the finished mixture
    // undimmed: 63 + 255 stops at 255.
    EXPECT_TRUE(Is(At(picture, 0, 1.5f), 159, 255, 95));
}

TEST(DrawOrder, AGivenTextureOnlyDecidesWhetherAGeometryIsBlended)
{
    CardStage stage;
    stage.Load(stage.scene);
    IRenderingList& list = stage.StartList();
    IMesh mesh;
    IMidLayer::connectToMeshMan().getMesh("redGlass", mesh);
    ITexture gold;
    IMidLayer::connectToTextureMan().getTexture("gold", gold);

    list.AddRenderingObject(mesh, Matrix4::Translation({-5, 0, 0}));
    list.AddRenderingObject(mesh, Matrix4::Translation({5, 0, 0}), gold);
    const host::Picture picture = stage.ShootLists();
    EXPECT_TRUE(Is(At(picture, -5, 0), 128, 0, 0));
    // Gold is opaque, so the geometry is drawn solid, but in its own red: the given texture's
    // colours are not used.
    EXPECT_TRUE(Is(At(picture, 5, 0), 255, 0, 0));
}

TEST(DrawOrder, DynamicMeshesAreDrawnAsTheirModesSay)
{
    CardStage stage;
    stage.Load(stage.scene);
    IRenderingList& list = stage.StartList();
    ITexture gold;
    IMidLayer::connectToTextureMan().getTexture("gold", gold);

    IMesh opaque, additive, blended, sorted, lit;
    opaque.createNewMesh(IMeshKind::Triangles, 1, kWithPCU);
    additive.createNewMesh(IMeshKind::Particles, 1);
    blended.createNewMesh(IMeshKind::Particles, 1);
    // Particles glow unless told otherwise; this mesh is blended by its alpha instead.
    blended.setGlow(false);
    sorted.createNewMesh(IMeshKind::OfRenderMode, 1, static_cast<uint32_t>(GRenderMode::SortedColorsTextured));
    // This format has no vertex colours, so the black passed to AddTriangle does not darken it.
    lit.createNewMesh(IMeshKind::Triangles, 1, kWithPosition | kWithNormal | kWithTexCoords);
    AddTriangle(opaque, {100, 100, 100});
    AddTriangle(additive, {0, 50, 200});
    AddTriangle(blended, {0, 0, 200, 128});
    AddTriangle(sorted, {255, 255, 255, 128});
    AddTriangle(lit, Color::Black);

    list.AddRenderingObject(blended, Matrix4::Translation({-5, 0, 0}));
    list.AddRenderingObject(additive);
    list.AddRenderingObject(opaque, Matrix4::Translation({-5, 0, -0.1f}), gold);
    list.AddRenderingObject(opaque, Matrix4::Translation({0, 0, -0.1f}));
    list.AddRenderingObject(sorted, Matrix4::Translation({5, 0, 0}), gold);
    list.AddRenderingObject(sorted, Matrix4::Translation({5, 0, -0.1f}));
    list.AddRenderingObject(lit, Matrix4::Translation({10, 0, 0}), gold);
    list.EndList();

    const host::Picture picture = stage.ShootLists();
    // Gold turns the grey behind into (100, 100, 0). Half of that and half of (0, 0, 200) make
    // (50, 50, 100).
    EXPECT_TRUE(Is(At(picture, -5, 0), 50, 50, 100));
    // The glow is added to the grey: 100 + 0, 100 + 50, and 100 + 200 stopped at 255.
    EXPECT_TRUE(Is(At(picture, 0, 0), 100, 150, 255));
    // The white triangle lies behind and comes first, though it was added last, and gives 128.
    // Gold over it makes 64 + 128, about 191, in red and green and leaves 64 in blue.
    EXPECT_TRUE(Is(At(picture, 5, 0), 191, 191, 64));
    EXPECT_TRUE(Is(At(picture, 10, 0), 255, 255, 0));
}

TEST(DrawOrder, AWidgetComesAfterTheSceneForOneSubmission)
{
    CardStage stage;
    stage.Load(stage.scene);
    IRenderingList& list = stage.StartList();
    IMesh red, yellow;
    IMidLayer::connectToMeshMan().getMesh("red", red);
    IMidLayer::connectToMeshMan().getMesh("yellow", yellow);
    yellow.setMaterialIndex(GMaterial::NonLit);  // which comes after the red one's

    red.DrawAsWidget();
    // The widget setting covers only the first submission of red. At x = -5 red is therefore drawn
    // after yellow; at x = 5 its material puts it first again and yellow covers it.
    for (const float x : {-5.0f, 5.0f}) {
        list.AddRenderingObject(red, Matrix4::Translation({x, 0, 0}));
        list.AddRenderingObject(yellow, Matrix4::Translation({x, 0, 0}));
    }
    const host::Picture picture = stage.ShootLists();
    EXPECT_TRUE(Is(At(picture, -5, 0), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, 5, 0), 255, 255, 0));
}

TEST(DrawOrder, OpaqueItemsBeyondTheCapacityAreDroppedAndGlassIsNot)
{
    CardStage stage;
    stage.Load(stage.scene);
    IRenderingList& list = stage.StartList();
    for (const auto& [model, y] : {std::pair{"red", 5.0f}, {"redGlass", -5.0f}}) {
        IMesh mesh;
        IMidLayer::connectToMeshMan().getMesh(model, mesh);
        // These 1023 are out of view but take places all the same. The card at x = -5 is number
        // 1024 and the last opaque one to fit; the one at x = 5 is dropped. The glass at x = 5 is
        // number 1025 too and still shows.
        for (int i = 0; i < 1023; ++i)
            list.AddRenderingObject(mesh, Matrix4::Translation({500, 0, 0}));
        list.AddRenderingObject(mesh, Matrix4::Translation({-5, y, 0}));
        list.AddRenderingObject(mesh, Matrix4::Translation({5, y, 0}));
    }
    list.EndList();
    const host::Picture picture = stage.ShootLists();
    EXPECT_TRUE(Is(At(picture, -5, 5), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, 5, 5), 0, 0, 0));
    EXPECT_TRUE(Is(At(picture, 5, -5), 128, 0, 0));
}

TEST(DrawOrder, AScrollMovesOnlyItsOwnItemsTexture)
{
    CardStage stage;
    disc::Image halves(8, 8, Color::Red);
    for (int i = 0; i < 32; ++i)
        halves.At(4 + i % 4, i / 4) = Color::Blue;
    stage.LoadModels({{"flag", {{Mesh::Rectangle(4, 4), "halves"}}}}, {disc::EncodeTexture("halves", halves)});
    stage.Load(stage.scene);

    GRenderMan& manager = stage.StartList().GetMainRenderMan();
    // Only the third item has a scroll, though all share one geometry. The samples lie 1 to the
    // left of each centre, in the red half, and a scroll by half the width brings blue there.
    for (const float x : {-10.0f, 0.0f, 10.0f}) {
        const Matrix4 world = Matrix4::Translation({x, 0, 0});
        manager.AddRenderableItem(*g_App->geoMgr->GetGeo("flag"), &world, {},
                                  x == 10.0f ? SGeoExtras{.scroll = Vector2{0.5f, 0}} : SGeoExtras{});
    }
    const host::Picture picture = stage.ShootLists();
    EXPECT_TRUE(Is(At(picture, -11, 0), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, -1, 0), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, 9, 0), 0, 0, 255));
}

TEST(DrawOrder, ASkinnedMeshFollowsItsBones)
{
    CardStage stage;
    stage.LoadModels({{"flap", {{Mesh::Rectangle(4, 4).Tint(Color::Red).BindTo(1), "solid"}}}}, {});
    stage.Load(stage.scene);
    IMesh mesh;
    IMidLayer::connectToMeshMan().getMesh("flap", mesh);
    // The rectangle is bound to bone 1, the second matrix here, so it appears 10 above the place
    // that the world matrix gives it.
    const Matrix4 bones[] = {Matrix4::MIDENTITY, Matrix4::Translation({0, 10, 0})};
    stage.StartList().AddRenderingObject_Skinned(mesh, Matrix4::Translation({5, 0, 0}), {}, bones, mesh.GetBBox());
    const host::Picture picture = stage.ShootLists();
    EXPECT_TRUE(Is(At(picture, 5, 10), 255, 0, 0));
    EXPECT_TRUE(Is(At(picture, 5, 0), 0, 0, 0));
}

TEST(DrawOrder, ASkinnedSubmissionDrawsAGeometrySkinnedEvenWithoutBones)
{
    CardStage stage;
    stage.Load(stage.scene);
    IMesh red, green;
    IMidLayer::connectToMeshMan().getMesh("red", red);
    IMidLayer::connectToMeshMan().getMesh("green", green);
    red.setGlow(true);  // which would add it to what lies behind

    IRenderingList& list = stage.StartList();
    // If the red card were added as glow, this green just behind it would turn the sample yellow.
    list.AddRenderingObject(green, Matrix4::Translation({5, 0, -0.1f}));
    list.AddRenderingObject_Skinned(red, Matrix4::Translation({5, 0, 0}), {}, {}, red.GetBBox());
    list.EndList();
    EXPECT_TRUE(Is(At(stage.ShootLists(), 5, 0), 255, 0, 0));
}

TEST(RenderingList, AnswersTrueOnlyForTexturedMeshesQuadsAndTexts)
{
    CardStage stage;
    stage.Load(stage.scene);
    IMesh mesh;
    IMidLayer::connectToMeshMan().getMesh("red", mesh);
    ITexture texture;
    IMidLayer::connectToTextureMan().getTexture("solid", texture);
    const Matrix4 world = Matrix4::Translation({500, 0, 0});
    const IQuad quad{};

    IRenderingList& list = stage.StartList();
    const auto answers = [&] {
        return std::vector<bool>{list.AddRenderingObject(mesh),
                                 list.AddRenderingObject(mesh, world),
                                 list.AddRenderingObject(mesh, texture),
                                 list.AddRenderingObject(mesh, world, texture),
                                 list.AddRenderingObject_2D("rect", IRect{}, IRect{}, Color::Red, {}),
                                 list.AddRenderingObject_2D("quad", quad, nullptr, {}),
                                 list.AddRenderingObject_Text("", {}, 0, {}),
                                 list.AddRenderingObject_Text("x", {}, 0, {})};
    };
    // An answer of false does not mean that nothing is drawn: the same calls without a texture put
    // meshes into the picture in the tests above.
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, true, true, false, true, false, true}));
    IMidLayer::connectToRenderingEngine().Reset();
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, false, false, false, false, true}))
        << "a list that is not in use still takes texts";
}

TEST(Sky, KeepsItsDistanceAndDrawsItsLayersAsTheyCome)
{
    CardStage stage;
    stage.camera.Set("skybox", disc::scene::ObjectNamed("sky"));
    auto& sky = stage.scene.Add("sky").At(0, 0, 500).Set("objSky", true);
    // At 64 from the camera, twice as far as the plane z = 0, a card 4 wide covers only x = -1 to
    // 1 there, hence the samples at 0.8 and 1.2. The sky's own place at z = 500 does not count.
    sky.Add("near").At(0, 0, -64).With("Mesh", {{"mesh0", "redGlass"}, {"meshMt", GMaterial::NonLit}});
    sky.Add("far").At(0, 0, -65).With("Mesh", {{"mesh0", "blueGlass"}, {"meshMt", GMaterial::NonLit}});
    stage.Card("green", 10, 0, 0);
    stage.Load(stage.scene);

    for (const float x : {0.0f, 20.0f}) {
        stage.Obj("camera").SetAttrib("tx", x);
        const host::Picture picture = stage.Shoot();
        // The farther blue layer is drawn over the nearer red one: red is halved to 64 and 128 of
        // blue is added. Sorting by depth would give (128, 0, 64).
        EXPECT_TRUE(Is(At(picture, 0.8f, 0.8f), 64, 0, 128));
        EXPECT_TRUE(Is(At(picture, 1.2f, 0), 0, 0, 0));
        // Samples are relative to the camera, so this card moves from 10 to -10 while the sky
        // stays in the middle.
        EXPECT_TRUE(Is(At(picture, 10 - x, 0), 0, 255, 0));
    }
}

// The sky is culled through a moved copy of the camera's frustum: moving the planes there and back would round.
TEST(Sky, LeavesTheCamerasFrustumToTheBit)
{
    CardStage stage;
    stage.camera.Set({{"tx", 0.3f}, {"ty", 0.7f}, {"ry", 17.0f}, {"rx", 5.0f}});
    stage.camera.Set("skybox", disc::scene::ObjectNamed("sky"));
    // With large, uneven offsets, adding and subtracting them would change the last bits of a
    // plane.
    stage.scene.Add("sky").At(3000.1f, -2000.3f, 7000.7f).Set("objSky", true);
    stage.Show();
    stage.Obj("camera").SetAttrib("tx", 0.4f);
    stage.Step();

    // This refers to the live frustum, so the planes have to be copied before drawing to have
    // something to compare with.
    const GFrustum& frustum = GFn_Camera(stage.Obj("camera")).Data().frustum;
    std::vector<GFrustum::Plane> before;
    for (int side = 0; side < GFrustum::kSideCount; ++side)
        before.push_back(frustum.GetPlane(static_cast<GFrustum::Side>(side)));
    GUpdateRenderGame(TestStage::kFrame);
    for (int side = 0; side < GFrustum::kSideCount; ++side) {
        const GFrustum::Plane& after = frustum.GetPlane(static_cast<GFrustum::Side>(side));
        EXPECT_EQ(after.d, before[side].d) << side;
        EXPECT_EQ(after.normal, before[side].normal) << side;
    }
}

}  // namespace

namespace {

// A part that is stored without textures is given the null texture when it loads, and so takes the mesh's colour.
TEST(DrawOrder, TheMasterColourIsTheMeshsAndDoesNotShow)
{
    CardStage stage;
    stage.LoadModels({{"bare", {{disc::Mesh::Rectangle(4, 4), ""}}}}, {}, "bare");
    stage.Card("bare", 0, 0, 0, {{"mTint", disc::scene::Rgba(0x20, 0x40, 0x60, 0x80)}});
    const host::Picture tinted = stage.Show();

    // The card is rendered once more by itself, so that the master colour left in the renderer is
    // the one it set.
    IRenderingList& list = stage.StartList();
    stage.Obj("card0").Render(list, GFn_Camera(stage.Obj("camera")).Data().frustum, 0, false);
    list.EndList();
    IMidLayer::connectToRenderingEngine().RenderNow(list);
    EXPECT_EQ(g_App->render->GetMasterColor(), Color(0x20, 0x40, 0x60, 0x80));

    stage.Obj("card0").SetAttrib_Color("mTint", 0xFFFFFFFF);
    const GXColor white = At(stage.Shoot(), 0, 0);
    EXPECT_TRUE(Is(At(tinted, 0, 0), white.r, white.g, white.b));
    // Two equal samples would prove nothing if both were background.
    EXPECT_FALSE(Is(white, 0, 0, 0));
}

}  // namespace
