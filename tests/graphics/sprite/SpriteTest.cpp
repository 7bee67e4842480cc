/*
 * Checks sprites from the corners of one quad up to whole frames drawn by the 2D layer. Lists lend
 * sprites from a fixed pool, put new ones in front and draw from front to back of the list, so
 * what is added last is painted first unless sorting by depth or alpha says otherwise. The Sprites
 * fixture is itself the test graphics and shares the application's own layer, which is why
 * AddSprite and Shoot can be called directly.
 */
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "host/graphics/GraphicsCounters.h"
#include "platform/util/math/Matrix3.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestGraphics.h"

namespace {

class Sprites : public testing::Test, public TestGraphics {
protected:
    Sprites() : TestGraphics(kPal) {}

    SpriteList& layer = *g_App->render2D->GetSpriteList();
};

// Joins the names in list order, so one string shows both the order and which sprites are left.
std::string Order(const SpriteList& list)
{
    std::string names;
    for (const Sprite& sprite : list.GetSprites())
        names += sprite.name;
    return names;
}

TEST(Sprite, CornersFollowTheSizeThenTheScaleThenTheTurnsAboutXYAndZ)
{
    // In the fourth case the size 4 x 2 is doubled in x to 8 x 2, so the top left corner is (-4,
    // -1) from the centre; a quarter turn about z makes that (1, -4), hence (11, 6). In the last,
    // (4, 2, 0) turns about x to (4, 0, 2) and then about y to (2, 0, -4); the other order would
    // end elsewhere.
    const struct {
        uint32_t flags;
        Vector3 scale, rotation, topLeft, bottomRight;
    } cases[] = {
        {0, {1, 1, 1}, {}, {10, 10, 5}, {14, 12, 5}},
        {kSpriteCentred, {1, 1, 1}, {}, {8, 9, 5}, {12, 11, 5}},
        {kSpriteOwnCorners, {1, 1, 1}, {}, {0, 0, 0}, {0, 0, 0}},
        {kSpriteCentred, {2, 1, 1}, {0, 0, 90}, {11, 6, 5}, {9, 14, 5}},
        {0, {1, 1, 1}, {90, 90, 0}, {10, 10, 5}, {12, 10, 1}},
    };
    for (const auto& c : cases) {
        Sprite sprite{.flags = c.flags, .width = 4, .rotation = c.rotation, .scale = c.scale};
        sprite.SetPosition(10, 10, 5);
        sprite.SetHeight(2);
        EXPECT_THAT(sprite.corners[0].position, IsAt(c.topLeft.x, c.topLeft.y, c.topLeft.z));
        EXPECT_THAT(sprite.corners[2].position, IsAt(c.bottomRight.x, c.bottomRight.y, c.bottomRight.z));
    }
}

TEST_F(Sprites, ThePoolLendsItsSpritesAndSortsKeepEqualsNewestFirst)
{
    // The capacities 3 and 1 make one pool of four, so the fifth Add below returns null.
    SpriteList list("small", layer.Get2DRenderTarget(), 3, 1);
    EXPECT_FALSE(list.Delete("A") || list.DeleteClass(1));

    Sprite* a = list.Add("A", 1, 1, 1);
    list.Add("B", 2, 1, 1)->SetPosition(0, 0, 0.5f);
    list.Add("C", 1, 1, 1)->SetColorAAll(7);
    list.Add("D", 2, 1, 1);
    EXPECT_FALSE(list.Add("E", 1, 1, 1));
    EXPECT_EQ(Order(list), "DCBA");

    list.Sort();
    // B is the deepest and comes first; the others share a depth and keep their order.
    EXPECT_EQ(Order(list), "BDCA");
    list.sortFlags = kSortOnAlpha;
    list.Sort();
    // C alone has an alpha of 7 and moves to the front, while B, D and A stay as the depth sort
    // left them.
    EXPECT_EQ(Order(list), "CBDA");

    EXPECT_TRUE(list.Delete(a));
    EXPECT_FALSE(list.Delete(a));
    EXPECT_TRUE(list.DeleteClass(2) && list.Delete("nobody"));
    EXPECT_EQ(list.Add("LoadDisc", 1, 1, 1), a) << "the sprite that has been free the longest";
    // Names are cut to seven characters: the last letter here is the sprite C, as the next check
    // shows.
    EXPECT_EQ(Order(list), "LoadDisC");
    list.Delete("C");
    EXPECT_EQ(Order(list), "LoadDis");
}

TEST_F(Sprites, BlendInListOrderWithTheirOwnTextureWrapModeAndContext)
{
    Texture* stripes =
        LoadTexture(disc::EncodeTexture("stripes", {{Color::Red, Color::Red, Color::Green, Color::Green}}));
    RenderContext additive;
    RenderStates states = *layer.GetRenderContext();
    states.blend = BlendType::Additive;
    g_App->render->CreateContext(&additive, states);

    const auto addTwoWidths = [&](float y, _TEXTURE_WRAP_MODE wrap) {
        const Sprite::Corners corners{{{{0, y, 0}, Color::White, {0, 0}},
                                       {{0, y + 10, 0}, Color::White, {0, 1}},
                                       {{80, y + 10, 0}, Color::White, {2, 1}},
                                       {{80, y, 0}, Color::White, {2, 0}}}};
        layer.Add("wide", 0, corners, 990, stripes, nullptr, layer.GetRenderContext(), wrap);
    };
    addTwoWidths(100, _TEXTURE_WRAP_MODE::Clamp);
    addTwoWidths(120, _TEXTURE_WRAP_MODE::Repeat);
    // Large enough to cover the small sprites below, so it would spoil the pixels read there if
    // invisible sprites were drawn.
    AddSprite({0, 0, 0}, {99, 99}, nullptr)->visible = false;
    AddSprite({20, 0, 0}, {10, 10}, nullptr, {10, 20, 30, 0})->renderContext = &additive;
    AddSprite({10, 0, 0}, {10, 10}, nullptr, {0, 0, 255, 51});
    AddSprite({0, 0, 0}, {30, 10}, nullptr, {200, 100, 0});

    const host::Picture picture = Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(9, 9), {200, 100, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(9, 10), {0, 0, 0}));
    // Blue with an alpha of 51 lies over the base: 200 * 0.8 = 160, 100 * 0.8 = 80 and 255 * 0.2 =
    // 51.
    EXPECT_TRUE(IsNearRgb(picture.At(10, 0), {160, 80, 51}));
    EXPECT_TRUE(IsNearRgb(picture.At(25, 5), {210, 120, 30}));
    // Pixel 50 lies at about 1.26 texture widths. Clamped it stays on the last, green texel;
    // repeated it becomes 0.26, which is red.
    EXPECT_TRUE(IsNearRgb(picture.At(50, 105), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(50, 125), {255, 0, 0}));
    EXPECT_EQ(layer.GetDrawn2D(), 5u);

    layer.enabled = false;
    EXPECT_TRUE(IsNearRgb(Shoot().At(9, 9), {0, 0, 0}));
    g_App->render->DestroyContext(&additive);
}

TEST_F(Sprites, AMeshIsDrawnAtOnceEvenWhenInvisible)
{
    RenderListInfo triangle;
    g_App->render->SetCurrentContext(layer.GetRenderContext());
    g_App->render->RenderListCreate(&triangle, 1);
    for (uint32_t i = 0; i < 3; ++i) {
        triangle.SetPosition(i, {i == 1 ? 10.0f : 0.0f, i == 2 ? 10.0f : 0.0f, 0.0f});
        triangle.SetColor(i, Color::Green);
        triangle.SetTexCoords(i, {0, 0});
    }
    // The last row is the translation, so the triangle's corners land on (100, 50), (140, 50) and
    // (100, 70). Pixel (130, 52) is inside and (130, 60) is beyond the slanted edge.
    const Matrix3 placement{{{4, 0, 0}, {0, 2, 0}, {100, 50, 1}}};
    layer.AddMesh("mesh", 0, placement, &triangle, 1, layer.GetRenderContext(), nullptr, 1, nullptr)->visible = false;
    AddSprite({100, 50, 9}, {10, 10}, nullptr, Color::Red);

    const host::Picture picture = Shoot([&] { g_App->renderTarget->SetCurrentContext(layer.Get2DRenderTarget()); });
    EXPECT_TRUE(IsNearRgb(picture.At(130, 52), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(130, 60), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(105, 55), {255, 0, 0})) << "the deeper sprite's batch was still open";
    g_App->render->RenderListDestroy(&triangle);
}

TEST_F(Sprites, ThoseIn3DNeedATargetAndAreMirrored)
{
    Texture* flag = LoadTexture(disc::EncodeTexture("flag", {{Color::Red}, {Color::Green}}));
    for (int i = 0; i < 11; ++i)
        AddSprite({0, 0, 0}, {20, 20}, flag)->flags = kSprite3D;
    EXPECT_TRUE(IsNearRgb(Shoot().At(10, 2), {0, 0, 0}));

    layer.Set3DRenderTarget(layer.Get2DRenderTarget());
    // The flag is red above green, so green near the top shows that it is upside down.
    EXPECT_TRUE(IsNearRgb(Shoot().At(10, 2), {0, 255, 0}));
    // Eleven sprites were added, but a frame draws at most ten of this kind.
    EXPECT_EQ(layer.GetDrawn3D(), 10u);
}

TEST_F(Sprites, AFullPoolDrawsUpToTheCapacityInOneCallAndUploadsNothing)
{
    // Newer sprites get a smaller x and stand nearer the front of the list, so those beyond the
    // capacity are the oldest, from x = 600 on.
    for (float x = 609; AddSprite({x, 0, 0}, {1, 1}, nullptr); --x) {
    }
    // Gets first-time uploads out of the way before the counters are reset, so the next frame
    // shows its own cost.
    RunFrame();

    host::g_graphicsCounters = {};
    const host::Picture picture = Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(599, 0), {255, 255, 255}));
    EXPECT_TRUE(IsNearRgb(picture.At(600, 0), {0, 0, 0}));
    EXPECT_THAT(host::g_graphicsCounters, testing::FieldsAre(1, 0, 0));
}

}  // namespace
