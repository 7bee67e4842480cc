// Lighting channels, generated coordinates and colour stages: what becomes GLSL.

#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

namespace {

using Color = GXTevColorArg;
using Alpha = GXTevAlphaArg;

// Draws one-pixel quads and compares the colour with one worked out by hand. Each test sets up
// lights, coordinate generators or colour stages with GX calls; Shade then draws, finishes the
// frame and reads the pixel back. The light helpers build on PointLight and share kLight's colour.
// GX state carries over between the draws of a test, so the order of its steps matters.
constexpr GXColor kLight{200, 100, 50, 255};

/// Texel (x, y) of this 8 x 4 intensity texture is 50 y + 5 x.
constexpr std::array<uint8_t, 32> kGrid = [] {
    std::array<uint8_t, 32> texels{};
    // The values differ from one another and end at 150 + 35 = 185, so a sampled value names its
    // texel.
    for (int i = 0; i < 32; ++i)
        texels[i] = static_cast<uint8_t>(i / 8 * 50 + i % 8 * 5);
    return texels;
}();

/// Draws a single pixel whose vertices all lie close to (0, 0, 0) in view space.
GXColor Shade(Canvas::Quad quad = {})
{
    quad.width = quad.height = 1;
    Canvas::Draw(quad);
    return Canvas::Finish().At(0, 0);
}

GXLightObj PointLight(float x, float y, float z)
{
    GXLightObj light;
    GXInitLightColor(&light, kLight);
    GXInitLightPos(&light, x, y, z);
    return light;
}

GXLightObj DistantLight(float x, float y, float z, float k0 = 0, float k2 = 1)
{
    GXLightObj light = PointLight(0, 0, 0);
    // Replaces PointLight's position. The direction is the way the light shines: (0, 0.6, -0.8)
    // meets a surface facing +z at a cosine of 0.8.
    GXInitSpecularDir(&light, x, y, z);
    GXInitLightAttn(&light, 0, 0, 1, k0, 0, k2);
    return light;
}

GXLightObj SpotLight(float cutOff)
{
    GXLightObj light = PointLight(0, 0, 1000);
    // Seen from the light the pixel lies along (0, 0, -1), at a cosine of 0.8 to this axis. That
    // is inside a cut-off of 60 degrees, cosine 0.5, but outside one of 30, cosine 0.866.
    GXInitLightDir(&light, 0.6f, 0, -0.8f);
    GXInitLightSpot(&light, cutOff, GXSpotFn::Sharp);
    GXInitLightDistAttn(&light, 10, 1, GXDistAttnFn::Off);
    return light;
}

TEST(GXLighting, EachKindOfLight)
{
    const Canvas canvas;
    GXSetChanAmbColor(GXChannel::Color0, {10, 10, 10, 0});
    // Each result is the ambient 10 plus a share of kLight. First case: the light is 1000 away and
    // 600 in front, so red is 10 + 0.6 x 200 = 130. Diffuse None ignores the angle, even for a
    // light behind the surface.
    const struct {
        GXLightObj light;
        GXDiffuseFn diffuse;
        GXAttnFn attenuation;
        GXColor expected;
    } cases[] = {
        {PointLight(800, 0, 600), GXDiffuseFn::Clamp, GXAttnFn::None, {130, 70, 40, 255}},
        {PointLight(800, 0, -600), GXDiffuseFn::Clamp, GXAttnFn::None, {10, 10, 10, 255}},
        {PointLight(800, 0, -600), GXDiffuseFn::None, GXAttnFn::None, {210, 110, 60, 255}},
        {DistantLight(0, 0.6f, -0.8f), GXDiffuseFn::Clamp, GXAttnFn::None, {170, 90, 50, 255}},
        // 1 - (0.2 / 0.5)^2 = 0.84 of the light, and none outside the cone.
        {SpotLight(60), GXDiffuseFn::Clamp, GXAttnFn::Spot, {178, 94, 52, 255}},
        {SpotLight(30), GXDiffuseFn::Clamp, GXAttnFn::Spot, {10, 10, 10, 255}},
        // The half-way cosine squared is 0.9, and 0.9 / (4 - 3 x 0.9) = 0.692.
        {DistantLight(0, 0.6f, -0.8f, 4, -3), GXDiffuseFn::None, GXAttnFn::Specular, {148, 79, 45, 255}},
        {DistantLight(0, 0.8f, 0.6f, 4, -3), GXDiffuseFn::None, GXAttnFn::Specular, {10, 10, 10, 255}},
    };
    for (const auto& c : cases) {
        GXLoadLightObjImm(&c.light, 4);
        GXSetChanCtrl(GXChannel::Color0, true, GXColorSource::Register, GXColorSource::Vertex, 4, c.diffuse,
                      c.attenuation);
        EXPECT_TRUE(IsNear(Shade(), c.expected)) << &c - cases;
    }
}

TEST(GXLighting, LightsAddUpToOneAndScaleTheMaterialOfTheirOwnChannel)
{
    const Canvas canvas;
    const GXLightObj light = PointLight(1000, 0, 0);
    for (const uint32_t bit : {1, 2, 8})
        GXLoadLightObjImm(&light, bit);
    // Turns the normal (0, 0, 1) into (5, 0, 0), straight at the light. Applying the 9s, or
    // leaving out the normalising, would change the result.
    constexpr float kTurnZToXAndStretch[3][4] = {{0, 0, 5, 9}, {0, 1, 0, 9}, {-1, 0, 0, 9}};
    GXLoadNrmMtxImm(kTurnZToXAndStretch, GXPosMtx::Matrix0);
    // Light 2 is loaded but left out of the mask; with it, blue would be 100 x 214 / 255 = 84.
    GXSetChanCtrl(GXChannel::ColorAlpha0, true, GXColorSource::Register, GXColorSource::Vertex, 1 | 8,
                  GXDiffuseFn::Clamp, GXAttnFn::None);
    // With no light in the mask the ambient, here the vertex colour, is what scales the material:
    // 51 x 100 / 255 = 20. Color1 leaves alpha alone, so the 70 is the vertex's.
    GXSetChanCtrl(GXChannel::Color1, true, GXColorSource::Vertex, GXColorSource::Register, 0, GXDiffuseFn::Clamp,
                  GXAttnFn::None);
    GXSetChanMatColor(GXChannel::ColorAlpha1, {51, 102, 255, 0});
    const Canvas::Quad quad{.color = {100, 100, 100, 70}};
    EXPECT_TRUE(IsNear(Shade(quad), {100, 100, 64, 70})) << "blue is 100 x (64 + 50 + 50) / 255";

    GXSetTevOrder(0, kGXNone, kGXNone, GXChannel::ColorAlpha1);
    EXPECT_EQ(Shade(quad), GXColor{});
    GXSetNumChans(2);
    EXPECT_TRUE(IsNear(Shade(quad), {20, 40, 100, 70}));
}

TEST(GXTexGen, EachKindOfCoordinate)
{
    const Canvas canvas;
    Canvas::UseTexture(kGrid.data(), 8, 4, GXTexFormat::I8);
    GXSetTevOp(0, GXTevMode::Replace);
    const Canvas::Quad quad{.color = {240, 100, 0, 255}, .texCoords = {0.2f, 0.1f, 0.2f, 0.1f}, .normal = {0, 3, 4}};
    EXPECT_EQ(Shade(quad).r, 5);

    constexpr float kScroll[2][4] = {{1, 0, 0, 0.25f}, {0, 1, 0, 0.5f}};
    GXLoadTexMtxImm(kScroll, GXTexMtx::Matrix0, GXTexMtxType::Matrix2x4);
    GXSetTexCoordGen2(0, GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Matrix0);
    EXPECT_EQ(Shade(quad).r, 115) << "(0.45, 0.6)";

    // The 0.5 that turns 0.7 into 1.2 is the x of the pixel's centre. Divided by 4, (0.3, 0.875)
    // falls on texel (2, 3), or 150 + 10.
    constexpr float kProjector[3][4] = {{1, 0, 0, 0.7f}, {0, 0, 0, 3.5f}, {0, 0, 0, 4}};
    GXLoadTexMtxImm(kProjector, GXTexMtx::Matrix1, GXTexMtxType::Matrix3x4);
    GXSetTexCoordGen2(0, GXTexGenType::Matrix3x4, GXTexGenSource::Position, GXTexMtx::Matrix1);
    EXPECT_EQ(Shade(quad).r, 160) << "(1.2, 3.5) / 4";

    constexpr float kSwapXAndZ[3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    constexpr float kSphere[3][4] = {{0.5f, 0, 0, 0.5f}, {0, -0.5f, 0, 0.5f}, {0, 0, 0, 1}};
    GXLoadTexMtxImm(kSwapXAndZ, GXTexMtx::Matrix2, GXTexMtxType::Matrix3x4);
    GXLoadTexMtxImm(kSphere, GXTexMtx::Post0, GXTexMtxType::Matrix3x4);
    // The first matrix turns (0, 3, 4) into (4, 3, 0), the flag normalises that to (0.8, 0.6, 0),
    // and the post matrix maps it to (0.9, 0.2).
    GXSetTexCoordGen2(0, GXTexGenType::Matrix3x4, GXTexGenSource::Normal, GXTexMtx::Matrix2, true, GXTexMtx::Post0);
    EXPECT_EQ(Shade(quad).r, 35) << "(0.9, 0.2)";

    GXSetTexCoordGen2(0, GXTexGenType::Color, GXTexGenSource::Color0, GXTexMtx::Identity);
    EXPECT_EQ(Shade(quad).r, 85) << "(240, 100) / 255";

    const GXLightObj toTheRight = PointLight(1000, 0, 0);
    GXLoadLightObjImm(&toTheRight, 1);
    GXSetNumTexGens(2);
    GXSetTexCoordGen2(0, GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Identity);
    // Emboss shifts generated coordinate 0 towards the light, so that one has to be generated too.
    // The 1/64 carries x from 1.92 to 2.045, across the border between texels 1 and 2.
    GXSetTexCoordGen2(1, GXTexGenType::Emboss, GXEmbossSource(0), GXTexMtx::Identity);
    GXSetTevOrder(0, 1, 0, GXChannel::None);
    EXPECT_EQ(Shade({.texCoords = {0.24f, 0, 0.24f, 0}}).r, 10) << "0.24 + 1/64";
}

TEST(GXStages, TheThreeModesAndTheSwapTables)
{
    const Canvas canvas;
    const std::vector<uint8_t> texels = SolidTexels({51, 102, 255, 153});
    const Canvas::Quad quad{.color = {200, 100, 50, 250}};
    Canvas::UseTexture(texels.data(), 4, 4, GXTexFormat::RGBA8);
    EXPECT_TRUE(IsNear(Shade(quad), {40, 40, 50, 150}));
    GXSetTevOp(0, GXTevMode::Replace);
    EXPECT_EQ(Shade(quad), (GXColor{51, 102, 255, 153}));
    GXSetTevOp(0, GXTevMode::PassColor);
    EXPECT_EQ(Shade(quad), quad.color);

    GXSetNumTevStages(2);
    GXSetTevOrder(1, 0, 0, GXChannel::None);
    GXSetTevOp(1, GXTevMode::Modulate);
    // Swap table 2 puts the texture's green into red, green and blue but keeps alpha, so the
    // colour is scaled by 102 / 255 = 0.4.
    GXSetTevSwapMode(1, 0, 2);
    EXPECT_TRUE(IsNear(Shade(quad), {80, 40, 20, 150})) << "the previous colour times the texture's green";
}

TEST(GXStages, OnlyAClampedStageLosesWhatLiesBeyondOne)
{
    const Canvas canvas;
    GXSetNumTevStages(2);
    GXSetTevColor(GXTevRegister::Register1, {100, 100, 100, 0});
    GXSetTevColor(GXTevRegister::Register2, {0, 0, 0, 153});
    GXSetTevColorIn(0, Color::Register1, Color::Zero, Color::Zero, Color::Raster);
    // Stage 0 yields the raster colour plus 100, so 300 in red, and this stage takes 0.6 x 100
    // from it. Clamped first, red is 255 - 60 = 195; unclamped, 300 - 60 = 240.
    GXSetTevColorIn(1, Color::Zero, Color::Register1, Color::Register2Alpha, Color::Previous);
    GXSetTevColorOp(1, GXTevOp::Subtract, GXTevScale::One, true);
    EXPECT_TRUE(IsNearRgb(Shade({.color = {200, 10, 0, 0}}), {195, 50, 40}));
    GXSetTevColorOp(0, GXTevOp::Add, GXTevScale::One, false);
    EXPECT_TRUE(IsNearRgb(Shade({.color = {200, 10, 0, 0}}), {240, 50, 40}));
}

TEST(GXStages, FourStagesTurnThreePlanesIntoRgb)
{
    const Canvas canvas;
    GXSetNumTevStages(4);
    GXSetTevColorS10(GXTevRegister::Register0, {-90, 0, -114, 135});
    GXSetTevKColor(0, {0, 0, 226, 88});
    GXSetTevKColor(1, {179, 0, 0, 182});
    GXSetTevKColor(2, {255, 0, 255, 128});

    const std::vector<uint8_t> planes[] = {std::vector<uint8_t>(32, 90), std::vector<uint8_t>(32, 170),
                                           std::vector<uint8_t>(32, 140)};  // U, V, Y
    for (int stage = 0; stage < 3; ++stage) {
        const GXTexObj plane = MakeTexObj(planes[stage].data(), 8, 4, GXTexFormat::I8);
        GXLoadTexObj(&plane, stage);
        GXSetTevOrder(stage, 0, stage, GXChannel::None);
    }
    // Stage 0 weighs U and stage 1 V, unclamped because the sums go below zero. Red is 2 x (-90 +
    // 170 x 179 / 255) = 58.7 after both. Alpha subtracts, 135 - 31.1 - 121.3 = -17.4, and serves
    // as green's offset.
    for (const int stage : {0, 1}) {
        GXSetTevKColorSel(stage, stage);
        GXSetTevKAlphaSel(stage, stage);
        GXSetTevColorIn(stage, Color::Zero, Color::Texture, Color::Constant,
                        stage ? Color::Previous : Color::Register0);
        GXSetTevAlphaIn(stage, Alpha::Zero, Alpha::Texture, Alpha::Constant,
                        stage ? Alpha::Previous : Alpha::Register0);
        GXSetTevColorOp(stage, GXTevOp::Add, stage ? GXTevScale::Two : GXTevScale::One, false);
        GXSetTevAlphaOp(stage, GXTevOp::Subtract, GXTevScale::One, false);
    }
    GXSetTevColorIn(2, Color::Zero, Color::Texture, Color::One, Color::Previous);
    GXSetTevAlphaIn(2, Alpha::Texture, Alpha::Zero, Alpha::Zero, Alpha::Previous);
    GXSetTevKColorSel(3, 2);
    // Stage 2 added Y to colour and alpha alike. The constant is 0 in green alone, so green is
    // taken from alpha: 140 - 17.4 = 122.6.
    GXSetTevColorIn(3, Color::PreviousAlpha, Color::Previous, Color::Constant, Color::Zero);

    // By JPEG's equations: 140 + 1.402 x 42, 140 + 0.344 x 38 - 0.714 x 42, 140 - 1.772 x 38.
    EXPECT_TRUE(IsNearRgb(Shade(), {199, 123, 73}, 2));
}

TEST(GXStages, TheIndirectStageDisplacesAWarpedOne)
{
    const Canvas canvas;
    Canvas::UseTexture(kGrid.data(), 8, 4, GXTexFormat::I8);
    // Alpha moves x and blue moves y, each as a signed distance from 128 with 16 to a texel.
    const std::vector<uint8_t> offsets = SolidTexels({0, 0, 128 - 16, 128 + 48});  // three texels right, one up
    const GXTexObj object = MakeTexObj(offsets.data(), 4, 4, GXTexFormat::RGBA8);
    GXLoadTexObj(&object, 1);
    GXSetNumIndStages(1);
    GXSetIndTexOrder(0, 1);
    GXSetTevIndWarp(0, true);

    const Canvas::Quad quad{.texCoords = {0.2f, 0.6f, 0.2f, 0.6f}};
    // Texel (1, 2) has become (4, 1), or 50 + 20; the direct stage below reads (1, 2) itself.
    EXPECT_EQ(Shade(quad).r, 70);
    GXSetTevDirect(0);
    EXPECT_EQ(Shade(quad).r, 105);
}

}  // namespace
