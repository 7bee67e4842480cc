/*
 * Draws quads, text, meshes and anchor markers through a rendering list and checks them in two
 * ways: by the pixels of the finished picture, and by the sprites that the calls leave in the
 * shared sprite list. The fixture loads a scene and starts one list for each test; submissions
 * gather there and appear only once the stage shoots its lists. Sprites of other users share that
 * list, so tests that count compare with the number found before.
 */
#include "engine/services/render/GGuiMan.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/view/GCamera.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/render/IMesh.h"
#include "engine/services/render/IRenderingEngine.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "tests/support/engine/CardStage.h"

namespace {

constexpr IRect kWholeTexture{{0, 0}, {1, 1}};

class Gui : public testing::Test {
protected:
    static IRenderingList& Start(CardStage& stage)
    {
        // The scene has to be loaded before a list is started on it.
        stage.Load(stage.scene);
        return stage.StartList();
    }

    void Square(float x, Color color, const IQuadStyle& style = {})
    {
        list.AddRenderingObject_2D("square", {{x, 100}, {x + 50, 150}}, kWholeTexture, color, style);
    }

    // Must stay declared before the list, whose initializer already uses the stage.
    CardStage stage;
    IRenderingList& list = Start(stage);
};

TEST_F(Gui, QuadsAreOrderedByPriorityAndBlendedAsTheirStatesSay)
{
    const IRenderState add;
    const IRenderState subtract{.flags = IRenderState::kSubtract};
    const IRenderState mix{.sourceBlend = 4, .destinationBlend = 5};
    const Color paint{40, 60, 80, 128};
    Square(0, paint, {.priority = 2});
    Square(50, paint, {.priority = 2, .state = &mix});
    // The grey squares come after two of the painted ones and before the other two, yet lie
    // beneath all four, so it is the priority and not the order of the calls that decides.
    for (const float x : {0, 50, 100, 150})
        Square(x, {100, 100, 100}, {.priority = 1});
    Square(100, paint, {.priority = 2, .state = &add});
    Square(150, paint, {.priority = 2, .state = &subtract});

    const host::Picture picture = stage.ShootLists();
    // Half of the paint over half of the grey: 40 / 2 + 100 / 2 = 70. The quad without a state and
    // the one with 4 and 5 blend alike.
    EXPECT_TRUE(IsNearRgb(picture.At(0, 100), {70, 80, 90}));
    EXPECT_TRUE(IsNearRgb(picture.At(75, 125), {70, 80, 90}));
    // Adding and subtracting take the paint in full, whatever its alpha: 100 + 40 = 140 here, and
    // 100 - 40 = 60 in the next square.
    EXPECT_TRUE(IsNearRgb(picture.At(125, 125), {140, 160, 180}));
    EXPECT_TRUE(IsNearRgb(picture.At(199, 149), {60, 40, 20}));
    // The right and the lower edge do not belong to a quad: x = 199 is the last column and y = 149
    // the last row.
    EXPECT_TRUE(IsNearRgb(picture.At(200, 149), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(199, 150), {0, 0, 0}));
}

TEST_F(Gui, AQuadShowsItsTextureUprightAndFollowsItsMatrix)
{
    disc::Image marked(8, 8, Color::Blue);
    // Red fills the upper right quarter only, so that a flipped or turned image shows.
    for (int i = 0; i < 16; ++i)
        marked.At(4 + i % 4, i / 4) = Color::Red;
    stage.LoadTexture(disc::EncodeTexture("marked", marked));
    ITexture texture;
    IMidLayer::connectToTextureMan().getTexture("marked", texture);

    list.AddRenderingObject_2D("clamped", {{0, 0}, {160, 80}}, {{0, 0}, {2, 1}}, Color::White, {.texture = texture});
    list.AddRenderingObject_2D("repeated", {{0, 100}, {160, 180}}, {{0, 0}, {2, 1}}, Color::White,
                               {.texture = texture, .repeat = true});
    const auto corner = [](float u, float v) { return IVertex{{80 * u, 80 * v, 0}, {}, {u, v}, Color::White}; };
    // Takes (x, y) to (400 - y, 300 + x), so the red quarter, x from 40 to 80 and y from 0 to 40,
    // lands on x from 360 to 400 and y from 340 to 380.
    const Matrix3 quarterTurn{{{0, 1, 0}, {-1, 0, 0}, {400, 300, 1}}};
    list.AddRenderingObject_2D("turned", {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)}, &quarterTurn,
                               {.texture = texture});

    const host::Picture picture = stage.ShootLists();
    // At x = 100, u is 1.25. Clamped, it shows the red right edge; repeated, it is 0.25 again and
    // shows blue, as the probe at (100, 120) below expects.
    for (const auto& [x, y] : {std::pair{60, 20}, {100, 20}, {140, 120}, {380, 360}})
        EXPECT_TRUE(IsNearRgb(picture.At(x, y), {255, 0, 0})) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{20, 20}, {60, 60}, {100, 120}, {380, 320}, {340, 360}})
        EXPECT_TRUE(IsNearRgb(picture.At(x, y), {0, 0, 255})) << x << ", " << y;
}

TEST_F(Gui, AQuadsMatrixAddsItsPositionFirstAndThenEachAxis)
{
    // Each axis term is half a unit in the last place of 4096. Added one by one to the position, each rounds to even
    // and is lost; added to each other first, they would make a whole unit.
    constexpr float kHalfUnit = 1.0f / 4096;
    const Matrix3 placement{{{kHalfUnit, kHalfUnit, 0}, {kHalfUnit, kHalfUnit, 0}, {4096, 4096, 1}}};
    const auto corner = [](float x, float y) { return IVertex{.position = {x, y, 0}}; };
    list.AddRenderingObject_2D("placed", {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)}, &placement, {});

    // Only the corner at (1, 1) gets both axis terms, so it alone would reveal a different order
    // of adding.
    const Sprite& placed = g_App->render2D->GetSpriteList()->GetSprites().front();
    for (const Sprite::Corner c : {Sprite::kTopLeft, Sprite::kTopRight, Sprite::kBottomLeft, Sprite::kBottomRight}) {
        EXPECT_EQ(placed.corners[c].position.x, 4096.0f) << c;
        EXPECT_EQ(placed.corners[c].position.y, 4096.0f) << c;
    }
}

TEST_F(Gui, TextLiesTenPrioritiesInFrontOfQuads)
{
    EXPECT_FALSE(list.AddRenderingObject_Text("", {}, 0, {}));
    // The text's priority of 5 counts as 15 among quads, so the quad at 14 lies behind it and the
    // one at 16 hides it.
    for (const auto& [x, priority] : {std::pair{0.0f, 14}, {100.0f, 16}}) {
        Square(x, Color::Blue, {.priority = priority});
        EXPECT_TRUE(list.AddRenderingObject_Text("H", {x + 5, 102}, 5, {.font = "mainfont", .color = Color::Red}));
    }
    const host::Picture picture = stage.ShootLists();
    const auto redPixels = [&](int left) {
        int count = 0;
        for (int i = 0; i < 50 * 50; ++i)
            count += picture.At(left + i % 50, 100 + i / 50).r > 200;
        return count;
    };
    EXPECT_GT(redPixels(0), 30);
    EXPECT_EQ(redPixels(100), 0);
}

TEST_F(Gui, AMeshIsAdditiveUnderAStateThatSaysSo)
{
    IMesh mesh;
    mesh.createNewMesh(IMeshKind::Gui, 1);
    mesh.lockVertexBuffer();
    for (const Vector3 corner : {Vector3{0, 0, 0}, {40, 0, 0}, {0, 40, 0}})
        mesh.addVertex({.position = corner, .color = {200, 0, 0, 128}}, kWithPCU);
    mesh.unlockVertexBuffer();
    // Nothing is drawn before the lists are shot, when the stack is empty again, so each
    // submission has to keep the state that was on top at its call.
    const auto submit = [&](float x) {
        list.AddRenderingObject_2DMesh(mesh, {{Vector3::XAXIS, Vector3::YAXIS, {x, 300, 1}}}, {}, 1);
    };

    list.PushRenderState({});
    submit(0);
    list.PushRenderState({.sourceBlend = 4});
    submit(100);
    list.PopRenderState();
    submit(200);
    list.PopRenderState();
    // One pop more than there were pushes: it must do no harm, and the mesh submitted next is
    // blended by its alpha, which gives 200 * 128 / 255, about 100.
    list.PopRenderState();
    submit(300);

    const host::Picture picture = stage.ShootLists();
    for (const auto& [x, red] : {std::pair<int, uint8_t>{0, 200}, {100, 100}, {200, 200}, {300, 100}})
        EXPECT_TRUE(IsNearRgb(picture.At(x + 10, 310), {red, 0, 0})) << x;
}

TEST_F(Gui, ItsSpritesGoWithTheFrameAndWithTheScene)
{
    SpriteList& sprites = *g_App->render2D->GetSpriteList();
    sprites.Add("other", 7, 10, 10);
    const size_t others = sprites.GetSprites().size();
    Square(0, Color::Red);
    ASSERT_EQ(sprites.GetSprites().size(), others + 1);
    // The frame's update drops the quad but leaves the sprite of class 7, which belongs to someone
    // else.
    GUpdateRenderGame(TestStage::kFrame);
    EXPECT_EQ(sprites.GetSprites().size(), others);

    Square(0, Color::Red);
    GReset(GScope::World);
    EXPECT_EQ(sprites.GetSprites().size(), others);
    // Once the world is reset, the list from before it takes no more quads.
    EXPECT_FALSE(list.AddRenderingObject_2D("late", kWholeTexture, kWholeTexture, Color::Red, {}));
}

TEST_F(Gui, QuadsAndMeshesHaveContextsOfTheirOwn)
{
    SpriteList& sprites = *g_App->render2D->GetSpriteList();
    IMesh mesh;
    mesh.createNewMesh(IMeshKind::Gui, 1);
    const IRenderState additive{};
    list.PushRenderState(additive);
    list.AddRenderingObject_2DMesh(mesh, Matrix3::MIDENTITY, {}, 0);
    Square(0, Color::Red, {.state = &additive});
    // Without a state of its own a quad is alpha blended, although an additive state is still
    // pushed: the stack counts for meshes only.
    Square(0, Color::Red);

    std::vector<RenderContext*> contexts;
    for (const Sprite& sprite : sprites.GetSprites()) {
        if (sprite.spriteClass == GGuiMan::kSpriteClass)
            contexts.push_back(sprite.renderContext);
    }
    EXPECT_THAT(contexts, testing::UnorderedElementsAre(GGuiMan::GetContext(GGuiMan::Blend::Additive),
                                                        GGuiMan::GetQuadContext(GGuiMan::Blend::Additive),
                                                        GGuiMan::GetQuadContext(GGuiMan::Blend::Alpha)));
    EXPECT_NE(GGuiMan::GetContext(GGuiMan::Blend::Additive), GGuiMan::GetQuadContext(GGuiMan::Blend::Additive));

    IMesh geometry;
    IMidLayer::connectToMeshMan().getMesh("red", geometry);
    const size_t before = sprites.GetSprites().size();
    EXPECT_FALSE(list.AddRenderingObject_2DMesh(geometry, Matrix3::MIDENTITY, {}, 0)) << "it has no primitive list";
    // A refused mesh must not leave a sprite behind.
    EXPECT_EQ(sprites.GetSprites().size(), before);
}

TEST_F(Gui, AnAnchorLearnsTheScreensSizeAndMarksItselfInPassOne)
{
    GObject& anchor = stage.Add("anchor", {GSetType::Transform2D, GSetType::AnchorPoint});
    anchor.SetAttrib("apntloc", 8);
    EXPECT_TRUE(IsNearRgb(stage.Shoot(2).At(320, 264), {0, 0, 0}));
    // The middle of a screen of 640 by 528. The anchor gets there by itself while the frames run,
    // without any marker being drawn.
    EXPECT_EQ(GFn_2DTransform(anchor).GetPos(), Vector2(320, 264));

    anchor.Render(list, {}, 1, false);
    const host::Picture picture = stage.ShootLists();
    // The marker reaches from 2 left of the point to 2 right of it, so 318 is its first column and
    // 322 is already outside.
    EXPECT_TRUE(IsNearRgb(picture.At(318, 265), {0, 0, 255}));
    EXPECT_TRUE(IsNearRgb(picture.At(322, 265), {0, 0, 0}));
}

TEST_F(Gui, AnAnchorsMarkerIsFourUnitsWideFromItsNearCorner)
{
    GObject& anchor = stage.Add("anchor", {GSetType::Transform2D, GSetType::AnchorPoint});
    anchor.SetAttrib("apntloc", 9);  // no such point: the object stays where it is put
    GFn_2DTransform(anchor).SetPos({0.07f, 0.09f});
    anchor.Render(list, {}, 1, false);

    // 0.07 - 2 rounds to -1.92999995, and 4 more to 2.07000017; the point plus 2 would be 2.06999993.
    const Sprite& marker = g_App->render2D->GetSpriteList()->GetSprites().front();
    EXPECT_EQ(marker.corners[Sprite::kTopLeft].position.x, -1.92999995f);
    EXPECT_EQ(marker.corners[Sprite::kTopRight].position.x, 2.07000017f);
    EXPECT_EQ(marker.corners[Sprite::kBottomRight].position.y, 2.09000015f);
}

TEST_F(Gui, AnAnchorIsMarkedOnlyInTheFramesFirstList)
{
    GObject& anchor = stage.Add("anchor", {GSetType::Transform2D, GSetType::AnchorPoint});
    GObject& camera = stage.Obj("camera");
    IRenderingList& second = *IMidLayer::connectToRenderingEngine().CreateRenderingList(
        GFn_Transform(camera).GetOrientation_Final(), GFn_Camera(camera).Data().target, {0, 0, 640, 528},
        GFn_Camera(camera).Data().frustum);
    // The fixture's list was started first, so this one is the second of the frame; without that,
    // the check below would prove nothing.
    ASSERT_FALSE(second.IsFirstList());

    const SpriteList& sprites = *g_App->render2D->GetSpriteList();
    const size_t before = sprites.GetSprites().size();
    anchor.Render(list, {}, 0, false);
    anchor.Render(list, {}, 2, false);
    anchor.Render(second, {}, 1, false);
    EXPECT_EQ(sprites.GetSprites().size(), before);
    // The same anchor does get its marker in pass 1 of the first list, so the calls above failed
    // for their pass or list alone.
    anchor.Render(list, {}, 1, false);
    EXPECT_EQ(sprites.GetSprites().size(), before + 1);
}

}  // namespace
