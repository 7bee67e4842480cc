/*
 * Draws small scenes through the renderer and compares single pixels with colours worked out by
 * hand. The Rendering fixture owns a screen target, a set of lights and the render contexts it
 * creates; a test picks states or a material with Use, lamps with Shine, builds geometry with Part
 * and takes a frame with Shoot. Contexts, materials and lamps stay current until replaced, so the
 * order of those calls matters. Shoot keeps its frame in picture, from which At reads further
 * pixels. Two tests at the end need no scene and cover renderer shutdown and the material manager.
 */
#include "disc/formats/geometry/GeoSetWriter.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/render/hal/HALRender.h"
#include "graphics/render/hal/WiiLightContext.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/storage/Device.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestGraphics.h"

#include <deque>

namespace {

using disc::Image;
using disc::Mesh;
using enum PassType;

constexpr RenderStates kSolid{
    .vertexFormat = kVertexAll, .cull = CullType::Clockwise, .depthTest = DepthTestType::LessOrEqual};

/// A unit is a pixel, the origin is the middle of the screen, and the eye looks down -z from z = 100.
constexpr RenderTargetSettings kScreen{
    .function = RenderTargetFunc::OrthoCentred, .nearZ = -1, .farZ = -200, .width = 640, .height = 480};

// The card spans -50 to 50 on both axes around the origin and faces the eye, so the middle pixel
// that Shoot returns lies on it unless the card is moved.
Mesh Card(Color color = Color::White)
{
    return Mesh::Rectangle(100, 100).Tint(color);
}

// The fourth component is 1 for the position and 0 for the direction, the usual mark of a point
// and of a vector that translation must not move.
Light Lamp(LightType type, Color color, const Vector3& direction = -Vector3::ZAXIS, const Vector3& position = {})
{
    return {.type = type, .position = {position, 1}, .direction = {direction, 0}, .cutOff = 45, .color = color};
}

class Rendering : public testing::Test {
protected:
    Rendering()
    {
        g_App->renderTarget->CreateContext(&screen, kScreen);
        screen.view = Matrix4::Translation({0, 0, -100});
        Use(kSolid);
        g_App->display->SetBackgroundColour(0, 0, 0, 255);
    }

    ~Rendering() override
    {
        // The contexts are destroyed here, in the body, while the graphics member is still alive.
        // Some tests have already destroyed one of them, so a second call must be accepted.
        for (RenderContext& context : m_contexts)
            render.DestroyContext(&context);
        g_App->lightMgr->DestroyContext(&lights);
    }

    Texture* Paint(const Image& image) { return graphics.LoadTexture(disc::EncodeTexture(NewName(), image)); }
    Texture* Paint(Color color) { return Paint(Image(4, 4, color)); }

    SubGeo* Part(const Mesh& mesh, Color texel = Color::White) { return Part(mesh, Paint(texel)); }
    // The part goes through a real file and load. The texture is passed on by name alone, so it
    // must be in a loaded texture set by now, and a fresh name keeps the model apart from those of
    // earlier calls.
    SubGeo* Part(const Mesh& mesh, const Texture* texture)
    {
        const std::string name = NewName();
        graphics.data.Write("geos/" + name + ".gse", disc::WriteGeoSet({{name, {{mesh, texture->GetName()}}}}));
        GeoSet* set = g_App->geoMgr->LoadGeoSet("DVD", name.c_str(), name.c_str(), nullptr);
        return set->GetGeoByIndex(0)->GetSubGeoAtIndex(0);
    }

    void Use(const RenderStates& states)
    {
        render.CreateContext(&m_contexts.emplace_back(), states);
        render.SetCurrentContext(&m_contexts.back());
    }

    // Needs a new name on each call, because CreateMaterial returns the existing material when the
    // name is known. The reference lets a test adjust a pass before drawing.
    Material& Use(std::initializer_list<PassType> passes)
    {
        render.SetCurrentMaterial(g_App->materialMgr->CreateMaterial(NewName(), passes));
        return *render.GetCurrentMaterial();
    }

    void Shine(const std::vector<Light>& lamps)
    {
        // The first call, and the destructor of a test without lamps, destroy a context that was
        // never created, so DestroyContext has to accept that.
        g_App->lightMgr->DestroyContext(&lights);
        g_App->lightMgr->CreateContext(&lights, {}, std::vector(lamps.size(), LightType::Unset), true);
        // The context is created with one Unset slot per lamp. The lamps are copied in afterwards,
        // and the hardware side learns of them through ApplyContextChanges.
        std::ranges::copy(lamps, lights.lights);
        g_App->lightMgr->GetHAL()->ApplyContextChanges(g_App->lightMgr);
    }

    void DrawInto(_RenderTargetContext& target, const std::function<void()>& draw)
    {
        g_App->renderTarget->SetCurrentContext(&target);
        g_App->renderTarget->BeginFrame();
        draw();
        g_App->renderTarget->EndFrame();
    }

    /// Draws a frame and gives its middle pixel.
    GXColor Shoot(const std::function<void()>& draw)
    {
        picture = graphics.Shoot([&] { DrawInto(screen, draw); });
        return At(0, 0);
    }
    GXColor Shoot(SubGeo* part)
    {
        return Shoot([&] { render.Render(part); });
    }
    // Takes x to the right and y upwards from the middle, while the picture counts rows downwards:
    // At(20, 20) reads column 340, row 220.
    GXColor At(int x, int y) const { return picture.At(320 + x, 240 - y); }

    // Must stay ahead of render, whose initialiser reads g_App, and is destroyed after the members
    // below it.
    TestGraphics graphics;
    ZRRender& render = *g_App->render;
    _RenderTargetContext screen;
    LightContext lights;
    host::Picture picture;

private:
    std::string NewName() { return "n" + std::to_string(m_names++); }

    // A deque leaves its elements in place when it grows. The renderer keeps a pointer to the
    // current context, which a growing vector would leave dangling.
    std::deque<RenderContext> m_contexts;
    int m_names = 0;
};

TEST_F(Rendering, BlendTypesCombineWithWhatIsThere)
{
    // The cover's alpha of 51 is a fifth. Alpha gives 100 + 0.2 * (200 - 100) = 120 in red; adding
    // and subtracting ignore alpha and clamp, so 100 + 200 becomes 255 and 100 - 200 becomes 0.
    const std::pair<BlendType, GXColor> cases[] = {
        {BlendType::Opaque, {200, 40, 0}},
        {BlendType::Alpha, {120, 88, 80}},
        {BlendType::Additive, {255, 140, 100}},
        {BlendType::Subtractive, {0, 60, 100}},
    };
    SubGeo* ground = Part(Card({100, 100, 100}));
    SubGeo* cover = Part(Card({200, 40, 0, 51}));
    for (const auto& [blend, expected] : cases) {
        const GXColor pixel = Shoot([&, blend = blend] {
            // Each frame draws the ground with the solid states again, since the previous case
            // left its blending context current.
            Use(kSolid);
            render.Render(ground);
            Use({.vertexFormat = kVertexColor, .blend = blend});
            render.Render(cover);
        });
        EXPECT_TRUE(IsNearRgb(pixel, expected)) << static_cast<int>(blend);
    }
}

TEST_F(Rendering, AVertexFormatDecidesWhetherColourAndTextureCount)
{
    SubGeo* part = Part(Card({255, 128, 0}), Color(100, 200, 50));
    // Bit 0x10 lets the vertex colour count and 0x20 the texture. With both they multiply, so
    // green is 128 * 200 / 255 = 100; with neither the card is white. Bit 0x40 changes nothing
    // here.
    const std::pair<uint32_t, GXColor> cases[] = {
        {0x00, {255, 255, 255}}, {0x10, {255, 128, 0}}, {0x20, {100, 200, 50}}, {0x30, {100, 100, 0}},
        {0x40, {255, 255, 255}}, {0x50, {255, 128, 0}}, {0x60, {100, 200, 50}}, {0x70, {100, 100, 0}},
    };
    for (const auto& [format, expected] : cases) {
        Use({.vertexFormat = format});
        EXPECT_TRUE(IsNearRgb(Shoot(part), expected)) << format;
    }
}

TEST_F(Rendering, WithoutAContextOrAMaterialTheBuiltInOnesDrawColourAlone)
{
    SubGeo* part = Part(Card({255, 128, 0}), Color(100, 200, 50));
    Use({.vertexFormat = kVertexAll});
    Use({Unlit});
    RenderContext* const destroyed = render.GetCurrentContext();
    // This ends the context's use by the renderer, not the object's life: it stays in m_contexts,
    // so its address can still be compared.
    render.DestroyContext(destroyed);
    EXPECT_NE(render.GetCurrentContext(), destroyed);
    EXPECT_TRUE(IsNearRgb(Shoot(part), {255, 128, 0}));

    Use({.vertexFormat = kVertexAll});
    // SetCurrentContext returns the context that was current before the call; null selects the
    // built-in one.
    EXPECT_EQ(render.SetCurrentContext(nullptr)->vertexFormat, kVertexAll);
    render.SetCurrentMaterial(nullptr);
    EXPECT_EQ(render.GetCurrentContext()->vertexFormat, kVertexColor);
    EXPECT_NE(render.GetCurrentMaterial(), nullptr);
    EXPECT_TRUE(IsNearRgb(Shoot(part), {255, 128, 0}));
}

TEST_F(Rendering, DepthAndCullingFollowTheContextTheTextureAndTheTarget)
{
    SubGeo* behind = Part(Card(Color::Blue));
    SubGeo* solid = Part(Card(Color::Red).Move({0, 0, 10}));
    SubGeo* glass = Part(Card(Color::Red).Move({0, 0, 10}), Color(255, 255, 255, 128));
    // Draws the nearer card first. The blue one behind it, drawn second, can fail to cover it only
    // if the first card left its depth behind, so red in the middle means that it did.
    const auto hidesWhatFollows = [&](SubGeo* front) {
        return Shoot([&] {
                   render.Render(front);
                   render.Render(behind);
               }).r == 255;
    };
    EXPECT_TRUE(hidesWhatFollows(solid));
    // A texture with an alpha of 128 keeps the card from hiding what follows, although its states
    // are those of the solid one. The skinned type below lifts that exception.
    EXPECT_FALSE(hidesWhatFollows(glass));
    // Turned by 180 degrees the card shows its back and is culled, so there is nothing to hide the
    // blue one.
    EXPECT_FALSE(hidesWhatFollows(Part(Card(Color::Red).Turn(Vector3::YAXIS, 180).Move({0, 0, 10}))));

    RenderStates skinned = kSolid;
    skinned.type = RenderType::SkinnedMesh;
    Use(skinned);
    EXPECT_TRUE(hidesWhatFollows(glass));
    // Without depth on the target, drawing order decides, and the blue card drawn last wins even
    // over the solid one.
    screen.depthFlags |= kTargetNoDepth;
    EXPECT_FALSE(hidesWhatFollows(solid));
}

// The 2D layer's target: the virtual screen is 640 x 528, the frame 640 x 480, so a virtual y of 396 is pixel row 360.
TEST_F(Rendering, TheVirtualScreenStartsAtTheTopLeftAndIsScaledOntoTheViewport)
{
    _RenderTargetContext layer;
    g_App->renderTarget->CreateContext(&layer, {.function = RenderTargetFunc::Ortho2D,
                                                .depthFlags = kTargetNoDepth,
                                                .nearZ = 0,
                                                .farZ = 1000,
                                                .width = 640,
                                                .height = 480,
                                                .virtualWidth = 640,
                                                .virtualHeight = 528});
    Use({.vertexFormat = kVertexColor});
    // The card becomes 20 x 22 virtual units, and 22 * 480 / 528 = 20 pixels, so it fills columns
    // 90 to 110 and rows 350 to 370.
    SubGeo* mark = Part(Card().Scale({0.2f, 0.22f, 1}).Move({100, 396, 10}));
    picture = graphics.Shoot([&] { DrawInto(layer, [&] { render.Render(mark); }); });
    g_App->renderTarget->DestroyContext(&layer);

    // Row 120 is where the mark would be if y ran upwards, and row 396 where it would be without
    // scaling; both must stay black.
    const struct {
        int x, y;
        uint8_t expected;
    } cases[] = {{100, 360, 255}, {91, 351, 255}, {109, 369, 255}, {100, 374, 0}, {100, 120, 0}, {100, 396, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(picture.At(c.x, c.y).g, c.expected) << c.x << ", " << c.y;
}

TEST_F(Rendering, ALockedContextKeepsTheStateThatItWasLockedWith)
{
    SubGeo* part = Part(Card({100, 0, 0}));
    Use({.vertexFormat = kVertexColor, .blend = BlendType::Additive});
    const GXColor pixel = Shoot([&] {
        render.LockHardwareContext();
        // While locked, the new opaque context must not take effect: two additive draws of 100
        // give 200, where opaque ones would leave 100.
        Use({.vertexFormat = kVertexColor});
        render.Render(part);
        render.Render(part);
        render.UnlockHardwareContext();
    });
    EXPECT_TRUE(IsNearRgb(pixel, {200, 0, 0}));
}

TEST_F(Rendering, EachKindOfLightShinesByItsAngle)
{
    const Light ambient = Lamp(LightType::Ambient, {20, 20, 20});
    // The card's normal is +z, so this lamp meets it with a cosine of 0.6 and adds 200 * 0.6 = 120
    // to the ambient 20.
    const Light slanting = Lamp(LightType::Directional, {200, 0, 0}, {0, -0.8f, -0.6f});
    // At a distance of 50000 with 40000 of it along the normal, the cosine is 0.8, and 100 * 0.8 +
    // 20 = 100. Being so far away keeps the angle nearly constant over the card.
    const Light point = Lamp(LightType::Point, {0, 100, 0}, {}, {3e4f, 0, 4e4f});
    const Light spot = Lamp(LightType::Spot, {0, 0, 150}, -Vector3::ZAXIS, {0, 0, 1e4f});
    // Aimed along x, the beam is 90 degrees away from the card, far beyond the cut-off of 45, and
    // adds nothing.
    const Light spotAside = Lamp(LightType::Spot, {0, 0, 150}, Vector3::XAXIS, {0, 0, 1e4f});
    Light off = point;
    off.on = false;
    // In the first case two ambient lamps don't add up: the later one replaces the red.
    const std::pair<std::vector<Light>, GXColor> cases[] = {
        {{Lamp(LightType::Ambient, Color::Red), ambient}, {20, 20, 20}},
        {{ambient, off, slanting}, {140, 20, 20}},
        {{ambient, point}, {20, 100, 20}},
        {{ambient, point, slanting}, {140, 100, 20}},
        {{ambient, slanting, spot}, {140, 20, 170}},
        {{ambient, slanting, spotAside}, {140, 20, 20}},
    };
    SubGeo* part = Part(Card());
    Use({VertexLit});
    for (const auto& [lamps, expected] : cases) {
        Shine(lamps);
        EXPECT_TRUE(IsNearRgb(Shoot(part), expected, 2)) << &lamps - &cases[0].first;
    }

    // A prelit pass takes the vertex colour as it is, so the lamps still set from the last case
    // leave the card white.
    Use({Prelit});
    EXPECT_TRUE(IsNearRgb(Shoot(part), {255, 255, 255}));
}

TEST_F(Rendering, LightsShareTwoChannelsByKind)
{
    using enum LightType;
    // A mask has one bit for each lamp that isn't ambient, in list order. Ambient, Point,
    // Directional, Point numbers the points 0 and 2 and the directional 1, giving 5 and 2. Spots
    // move to the second channel when other kinds are present, and the others then share the
    // first.
    const struct {
        std::vector<LightType> types;
        int channels;
        uint32_t first, second;
        bool specular;
    } cases[] = {
        {{Ambient}, 0, 0, 0, false},
        {{Spot, Spot}, 1, 3, 0, false},
        {{Ambient, Point, Directional, Point}, 2, 5, 2, false},
        {{Spot, Point}, 2, 2, 1, false},
        {{Spot, Ambient, Directional}, 2, 2, 1, false},
        {{Point, Directional, Spot}, 2, 3, 4, true},
    };
    for (const auto& c : cases) {
        g_App->lightMgr->DestroyContext(&lights);
        g_App->lightMgr->CreateContext(&lights, {}, c.types, false);
        const WiiLightContext& plan = *lights.console;
        EXPECT_EQ(std::tuple(plan.channelCount, plan.firstMask, plan.secondMask, plan.specular),
                  std::tuple(c.channels, c.first, c.second, c.specular));
    }
}

TEST_F(Rendering, ALightThatIsOffTakesNoOtherLightsPlaceWhenPointLightsAreAimed)
{
    Light off = Lamp(LightType::Point, Color::White, {}, {0, 0, 500});
    off.on = false;
    // The dark lamp stands first, so counting it in one place and not in another would shift the
    // lamps after it by one.
    Shine({off, Lamp(LightType::Directional, {100, 0, 0}), Lamp(LightType::Point, {0, 50, 0}, {}, {0, 0, 500}),
           Lamp(LightType::Spot, {0, 0, 25}, -Vector3::ZAXIS, {0, 0, 1e4f})});
    Use({VertexLit});
    // The 64 is the ambient light that applies when the list holds no ambient lamp.
    EXPECT_TRUE(IsNearRgb(Shoot(Part(Card())), {64 + 100, 64 + 50, 64 + 25}, 2));
}

TEST_F(Rendering, EachTypeOfPassHasItsRecipe)
{
    // The black ambient lamp replaces the default ambient light, so the expected sums below start
    // from 0.
    Shine({Lamp(LightType::Ambient, Color::Black), Lamp(LightType::Directional, {100, 100, 100})});
    SubGeo* part = Part(Card(), Color(255, 102, 51, 102));
    Image redThenGreen(64, 4, Color::Red);
    for (int i = 0; i < 32 * 4; ++i)
        redThenGreen.At(32 + i % 32, i / 32) = Color::Green;

    // The texture scales the light of 100 to 100, 40, 20, and its alpha of 102, or 0.4, adds a
    // highlight of 40 to each.
    Use({VertexLit, Specular});
    EXPECT_TRUE(IsNearRgb(Shoot(part), {100 + 40, 40 + 40, 20 + 40}, 2)) << "the highlight, by the texture's alpha";

    // The shade picks a place along the toon texture: 200 of 255 is about 0.78, in the green half.
    // That green is then multiplied by the card's own texture, which leaves 102.
    Use({Unlit, Toon}).GetPass(1).texture = Paint(redThenGreen);
    EXPECT_TRUE(IsNearRgb(Shoot(Part(Card({200, 0, 0}), Color(255, 102, 51))), {0, 102, 0}));

    Use({VertexLit, Emboss});
    EXPECT_TRUE(IsNearRgb(Shoot(part), {100, 100, 100}, 2)) << "a flat texture has no relief";

    MaterialPass& mirror = Use({Unlit, Environment}).GetPass(1);
    mirror.texture = Paint(Color::Blue);
    // A weight of 0.2 mixes in a fifth of the blue: red is 255 * 0.8 = 204 and blue 51 * 0.8 + 255
    // * 0.2 = 92.
    mirror.weight = 0.2f;
    EXPECT_TRUE(IsNearRgb(Shoot(part), {204, 82, 92}, 2));

    SubGeo* striped = Part(Card(), Paint(redThenGreen));
    // Unscrolled, the middle pixel lies on the border between red and green. Adding 0.25 moves it
    // to 0.75, well inside the green.
    Use({Unlit}).GetPass(0).scroll = {0.25f, 0};
    EXPECT_TRUE(IsNearRgb(Shoot(striped), {0, 255, 0}));

    // An alpha of 0 is 128 steps of a sixteenth of a texel to the left: 12.5 pixels.
    Use({Unlit, Warp}).GetPass(1).texture = Paint(Color(0, 0, 128, 0));
    // The 128 steps are 8 texels, each 100 / 64 pixels wide. Sampling further left moves the
    // border from 0 to 12.5 on the right, between the two pixels read.
    Shoot(striped);
    EXPECT_TRUE(IsNearRgb(At(9, 0), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(At(16, 0), {0, 255, 0}));
}

TEST_F(Rendering, AProjectorThrowsAShadowWhereItsTextureHasAlpha)
{
    Image rightHalf(64, 4);
    for (int i = 0; i < 32 * 4; ++i)
        rightHalf.At(32 + i % 32, i / 32) = Color::Black;
    // Moves x = 20 onto the projector's axis, so the texture's middle, where its alpha begins,
    // falls there for both kinds of projection.
    const Matrix4 projector = Matrix4::Translation({-20, 0, -100});
    SubGeo* part = Part(Card({200, 200, 200}));

    for (const auto& [type, kind] :
         {std::pair(ShadowReceiver, ProjectionKind::Orthographic), std::pair(Projected, ProjectionKind::Perspective)}) {
        MaterialPass& pass = Use({Prelit, type}).GetPass(1);
        pass.texture = Paint(rightHalf);
        // The shadow subtracts what the colour lacks of 255: 50, 100 and 0 taken from 200 leave
        // 150, 100 and 200.
        pass.color = {205, 155, 255};
        // The pass keeps a pointer, so the matrix has to outlive the draws.
        pass.projector = &projector;
        pass.projectionKind = kind;
        Shoot(part);
        EXPECT_TRUE(IsNearRgb(At(15, 0), {200, 200, 200}));
        EXPECT_TRUE(IsNearRgb(At(25, 0), {150, 100, 200}));
    }
}

TEST_F(Rendering, SkinningWeighsPositionsButTakesTheNormalFromTheFirstBone)
{
    // The second bone is a quarter turn about y that takes (x, y, 0) to (0, y, -x) and the card's
    // normal from +z to +x.
    const Matrix4 bones[] = {Matrix4::Translation({200, 0, 0}), {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {}}}};
    const auto bound = [&](const std::vector<disc::BoneWeight>& weights) {
        return Part(Card().Edit([&](disc::Vertex& vertex) { vertex.bones = weights; }));
    };
    // A lone bone moves the vertex fully whatever its weight: 0.5 still gives the whole 200.
    SubGeo* single = bound({{0, 0.5f}});
    SubGeo* blended = bound({{1, 0.25f}, {0, 0.75f}});
    // There are two matrices, so bone 2 names none and the vertices keep their rest position.
    SubGeo* boneless = bound({{2, 1.0f}});
    Shoot([&] {
        for (SubGeo* part : {single, blended, boneless})
            render.Render(part, bones, true);
    });

    const Vector3 rest = single->GetMesh().vertices[0].position;
    EXPECT_THAT(single->GetMesh().deformed[0].position, IsAt(rest.x + 200, rest.y, 0));
    EXPECT_THAT(blended->GetMesh().deformed[0].position, IsAt(0.75f * (rest.x + 200), rest.y, -0.25f * rest.x));
    // The normal follows the bone listed first, although that one has just a quarter of the
    // weight.
    EXPECT_THAT(blended->GetMesh().deformed[0].normal, IsAt(1, 0, 0));
    EXPECT_EQ(boneless->GetMesh().deformed[0].position, rest);

    // Without new bones the part is drawn in the pose left by the earlier call, so the card stands
    // around x = 200 and the middle is empty.
    EXPECT_TRUE(IsNearRgb(Shoot([&] { render.Render(single, {}, false); }), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(At(240, 0), {255, 255, 255}));
}

TEST_F(Rendering, ARenderListIsUnlitAndStartsAtItsFirstPrimitiveOnlyInTheSpriteFormat)
{
    const struct {
        RenderType type;
        uint32_t format;
        GXColor expected;
    } cases[] = {
        {RenderType::Triangles, 0x30, {0, 100, 0}},
        {RenderType::Triangles, 0x10, {255, 0, 0}},
        {RenderType::Triangles, 0x60, {100, 100, 100}},
        {RenderType::Mesh, 0x30, {0, 0, 0}},
    };
    // With the lit material current, lamps that counted would darken the list; the full colours
    // expected above show that they don't.
    Shine({Lamp(LightType::Directional, Color::Black)});
    Use({VertexLit});
    render.SetCurrentTexture(Paint(Color(100, 100, 100)));
    for (const auto& c : cases) {
        Use({.type = c.type, .function = RenderFunc::Indexed, .vertexFormat = c.format});
        RenderListInfo list;
        render.RenderListCreate(&list, 2);
        EXPECT_EQ(list.BufferSize(), 6u * 32);
        const Vector3 corners[] = {{-50, -50, 0}, {50, -50, 0}, {0, 50, 0}};
        for (uint32_t vertex = 0; vertex < 6; ++vertex) {
            // Both triangles cover the same place, so the colour tells which was drawn: asked to
            // start at the second, format 0x30 gives green and 0x10 still the red first one.
            list.SetPosition(vertex, corners[vertex % 3]);
            list.SetColor(vertex, vertex < 3 ? Color::Red : Color::Green);
        }
        render.RenderListEnd(&list);
        EXPECT_TRUE(IsNearRgb(Shoot([&] { render.RenderListRender(&list, 1, 1); }), c.expected)) << c.format;
        render.RenderListDestroy(&list);
    }
}

TEST_F(Rendering, ATextureTargetKeepsItsPictureAndTheFrameBufferTextureTheLastFrames)
{
    auto owned = g_App->textureMgr->CreateTexture(
        "copy", {.width = 640, .height = 480, .target = _TEXTURE_TARGET::Render, .keepData = true});
    RenderTargetSettings settings = kScreen;
    settings.type = RenderTargetType::Texture;
    settings.clearAfterCopy = true;
    // Taken before ownership moves to the texture set, which has to hold the texture so that Part
    // can find it by name.
    settings.texture = owned.get();
    g_App->textureMgr->CreateTextureSet("copies");
    g_App->textureMgr->AddTextureToSet("copies", std::move(owned));
    _RenderTargetContext target;
    g_App->renderTarget->CreateContext(&target, settings);
    target.view = screen.view;

    SubGeo* card = Part(Card(Color::Orange));
    SubGeo* halfSizeCopy = Part(Mesh::Rectangle(320, 240), settings.texture);
    picture = graphics.Shoot([&] {
        DrawInto(target, [&] { render.Render(card); });
        DrawInto(screen, [&] { render.Render(halfSizeCopy); });
    });
    // The rectangle shows the 640 x 480 picture at half size, so the card's edge at 50 appears at
    // 25, between the two pixels read.
    EXPECT_TRUE(IsNearRgb(At(20, 20), {255, 127, 0}));
    EXPECT_TRUE(IsNearRgb(At(30, 0), {0, 0, 0}));
    // The target is local to the test and unknown to the fixture, so its context is ended here.
    g_App->renderTarget->DestroyContext(&target);

    SubGeo* echo = Part(Mesh::Rectangle(64, 32).Move({200, 0, 0}), render.GetHAL()->GetFrameBufferTexture());
    Shoot([&] {
        render.Render(card);
        render.Render(echo);
    });
    // The card was drawn earlier in the same frame, yet the echo doesn't show it. The next frame
    // draws the echo alone and finds the card there.
    EXPECT_TRUE(IsNearRgb(At(200, 0), {0, 0, 0}));
    Shoot(echo);
    EXPECT_TRUE(IsNearRgb(At(200, 0), {255, 127, 0}));
}

TEST_F(Rendering, AnAlphaTargetKeepsOnlyThePicturesAlphaAsIntensity)
{
    auto owned = g_App->textureMgr->CreateTexture(
        "alpha", {.width = 640, .height = 480, .target = _TEXTURE_TARGET::Alpha, .keepData = true});
    RenderTargetSettings settings = kScreen;
    settings.type = RenderTargetType::Texture;
    settings.textureKind = _TEXTURE_TARGET::Alpha;
    settings.clearAfterCopy = true;
    settings.texture = owned.get();
    g_App->textureMgr->CreateTextureSet("alphas");
    g_App->textureMgr->AddTextureToSet("alphas", std::move(owned));
    _RenderTargetContext target;
    g_App->renderTarget->CreateContext(&target, settings);
    target.view = screen.view;

    SubGeo* card = Part(Card(Color(255, 0, 0, 128)));
    SubGeo* halfSizeCopy = Part(Mesh::Rectangle(320, 240), settings.texture);
    picture = graphics.Shoot([&] {
        DrawInto(target, [&] { render.Render(card); });
        DrawInto(screen, [&] { render.Render(halfSizeCopy); });
    });
    g_App->renderTarget->DestroyContext(&target);
    // The red is lost, and the card's alpha of 128 comes back as grey.
    EXPECT_TRUE(IsNearRgb(At(20, 20), {128, 128, 128}, 4));
    EXPECT_TRUE(IsNearRgb(At(30, 0), {0, 0, 0}));
}

TEST(RenderShutdown, UnloadsItsOwnTexturesWhileTheNullTextureStillStands)
{
    // Unloading a texture set looks at every slot of the loaded models, and untextured slots hold the null texture.
    TestGraphics graphics;
    graphics.data.Write("geos/plain.gse", disc::WriteGeoSet({{"plain", {{Mesh::Box({1, 1, 1})}}}}));
    const GeoSet* plain = g_App->geoMgr->LoadGeoSet(kDiscDevice, "plain", "plain", nullptr);
    ASSERT_TRUE(plain);
    // The box has one texture slot in use, yet the slot after it holds the null texture as well.
    ASSERT_EQ(plain->GetGeoByIndex(0)->GetSubGeoAtIndex(0)->GetTexture(1), g_NullTexture);

    // Shutdown has to unload its texture set before it clears g_NullTexture, since that unloading
    // still compares slots with it.
    EXPECT_TRUE(g_App->render->GetHAL()->Shutdown());
    EXPECT_EQ(g_App->textureMgr->FindSet("g_TexSet"), nullptr);
    EXPECT_EQ(g_NullTexture, nullptr);
}

TEST(Materials, AreFoundByTheirStoredNameAndNeverMadeTwice)
{
    ZRMaterialMgr materials;
    materials.Init();
    // Init has already made this material, so the call returns it and ignores the Specular asked
    // for.
    EXPECT_EQ(materials.CreateMaterial("MatUnlit", Specular)->Passes()[0].type, Unlit);

    const std::string longName(40, 'm');
    Material* material = materials.CreateMaterial(longName, {Prelit, ShadowReceiver});
    // Names are cut to 31 characters when stored but not when looked up, so the full 40 find
    // nothing.
    EXPECT_EQ(materials.GetMaterial(longName), nullptr);
    EXPECT_EQ(materials.GetMaterial(longName.substr(0, 31)), material);

    materials.DestroyMaterial("MatUnlit");
    materials.DestroyMaterial("MatUnlit");
    EXPECT_EQ(materials.GetMaterial("MatUnlit"), nullptr);
}

}  // namespace
