/*
 * Places particles by hand in 3D and 2D systems, runs updates, and checks the particles, the
 * meshes built from them or the pixels drawn. Most 3D tests use Sparks, which leaves loading to
 * Start so that a test can first add objects and change the settings. After Start, changes go
 * through the live object and take effect with a later update. Particles are put in after that
 * first update, because a change of capacity empties the system. The closing tests do the same for
 * the 2D system, whose coordinates are those of the screen.
 */
#include "engine/objects/effects/GEmitter.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingEngine.h"
#include "graphics/render/RenderListInfo.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/EffectStage.h"
#include "tests/support/engine/TestArena.h"
#include "tests/support/engine/TestRooms.h"

#include <set>
#include <tuple>

namespace {

using namespace disc::scene;

/// A stage whose system, with room for eight white, weightless particles, has had its first update.
struct Sparks : EffectStage {
    explicit Sparks(const Properties& values = {})
        : system(scene.Add("system").At(0, 0, 0).With("ParticleSystem", values))
    {}

    void Start()
    {
        Load(scene);
        // Set on the live object, the new capacity waits for the update that Play runs. A particle
        // put in before that would be lost.
        Obj("system").SetAttrib("mxpart", 8);
        Play();
    }

    // Refers to the scene's description, so it is of use before Start; later changes need Obj.
    Object& system;
};

const Property kWeightless{"gravy", 0.0f};
const Property kWhite{"colstrt", Rgba(255, 255, 255)};

TEST(ParticleSystem, ColourSizeAndMotionFollowTheLife)
{
    Sparks stage({{"smp", 0.25f}, {"gravx", -2.0f}, {"glow", false}});
    stage.Start();
    GParticle& particle = stage.Put({0, 0, 0});
    particle = {{.sizeKeys = {1, 4, 1}, .fadeRate = 0.5f}, {0, 0, 0}, {0, 10, 4}};

    // Life falls by 0.25 per step and gives the alpha: 0.75 * 255 is 0xbf. The size peaks a
    // quarter of the way through, as "smp" says, but the colour reaches its middle key at half
    // life. Gravity is subtracted, so -2 drives x upwards, and a step moves by the velocity from
    // before gravity changes it: x advances by 0, 0.5 and 1.
    const struct {
        uint32_t color;
        float size;
        Vector3 position;
    } halfSeconds[] = {
        {0x7f7f00bf, 4, {0, 5, 2}}, {0x00ff007f, 3, {0.5f, 8.75f, 4}}, {0x007f7f3f, 2, {1.5f, 11.25f, 6}}};
    for (const auto& expected : halfSeconds) {
        stage.Step(0.5f);
        EXPECT_EQ(particle.color.Packed(), expected.color);
        EXPECT_FLOAT_EQ(particle.size, expected.size);
        EXPECT_EQ(particle.position, expected.position);
    }
    // The fourth half second brings the life to zero, which removes the particle.
    stage.Step(0.5f);
    EXPECT_TRUE(stage.System().particles.IsEmpty());
}

TEST(ParticleSystem, GlowingParticlesAddUpAndOthersBlend)
{
    Sparks stage({kWeightless});
    stage.Card("blue", 0, 0, -1);
    stage.Start();
    stage.Put({0, 0, 0}).life = 0.5f;

    // Pure green at the middle key, dimmed by its life.
    EXPECT_TRUE(IsNearRgb(stage.At(stage.Shoot(), 0, 0), {0, 127, 255}));
    // Glowing adds the green and leaves the card's blue at 255. Blending at half alpha lets just
    // 128 of it through.
    stage.Obj("system").SetAttrib("glow", 0);
    EXPECT_TRUE(IsNearRgb(stage.At(stage.Shoot(), 0, 0), {0, 127, 128}));
}

TEST(ParticleSystem, QuadsFaceTheCameraAndTakeOnlyTheObjectsPosition)
{
    Sparks stage({kWeightless, kWhite, {"tex", "sheet"}});
    // The turn and the stretch would move the particle away from y = 5 if they were applied to it.
    stage.system.Set({{"tz", -10.0f}, {"rx", 90.0f}, {"sy", 3.0f}});
    // From here the camera looks along -X, so the system's z of -10 appears 10 to the right, and
    // the quad is centred on (10, 5) in the picture.
    stage.camera.Set({{"tx", 32.0f}, {"tz", 0.0f}, {"ry", 90.0f}});
    stage.Start();
    stage.Put({0, 5, 0});

    const host::Picture picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(stage.At(picture, 9, 6.5f), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(stage.At(picture, 11, 6.5f), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(stage.At(picture, 11, 3.5f), {255, 127, 0}));
    // The quad reaches 2 from its centre, so it ends at 12.
    EXPECT_TRUE(IsNearRgb(stage.At(picture, 12.3f, 5), {0, 0, 0}));
}

TEST(ParticleSystem, AFlipBookShowsOneFrameMoreThanItsCount)
{
    Sparks stage({kWeightless, kWhite, {"tex", "sheet"}, {"numfrms", 4}, {"frmht", 0.25f}, {"frmrt", 0.01f}});
    stage.Start();
    const GParticle& particle = stage.Put({0, 0, 0});

    // One update runs the timer out, and the next turns the page.
    for (const GXColor cell : {GXColor{0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 0}})
        EXPECT_TRUE(IsNearRgb(stage.At(stage.Shoot(2), 0, 0), cell));

    // Random pages are drawn from 0 to 3, without the extra frame that the ordered run shows.
    // Sixty draws make it very unlikely that one of the four is missed.
    stage.Obj("system").SetAttrib("frmrnd", 1);
    std::set<float> frames;
    for (int page = 0; page < 60; ++page) {
        stage.Step(0.1f, 2);
        frames.insert(particle.frame);
    }
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 2, 3));
}

TEST(ParticleSystem, SpinComesFromTheSystemTheParticleOrItsMotion)
{
    Sparks stage({kWeightless, {"psrot", 9.0f}});
    stage.Start();
    GParticle& particle = stage.Put({0, 0, 0});
    particle.spin = -12;

    stage.Step(1.0f);
    // The system's rotation counts tenfold per second, 9 * 10 = 90, and the particle's own spin is
    // ignored for now.
    EXPECT_EQ(particle.angle, 90);
    // Not zero, yet far too small to change a float of 90, so the mesh is built with exactly a
    // quarter turn.
    stage.System().style.rotation = 1e-9f;
    stage.Play();
    const IMesh& mesh = stage.System().meshes[0][stage.System().frameParity];
    EXPECT_THAT(mesh.getMeshInfo()->GetPosition(0), IsAt(-2, -2, 0)) << "the top left corner, a quarter turn on";

    stage.Obj("system").SetAttrib("psrndro", 1);
    stage.Step(1.0f);
    // Now the particle's spin is used: 90 - 120 = -30, which is wrapped to 330.
    EXPECT_EQ(particle.angle, 330);

    stage.Obj("system").SetAttrib("psrtor", 1);
    stage.Obj("system").SetAttrib("psrot", 10.0f);
    // Only x differs from the other components, so the angle shows which of them drives the turn.
    // It ends 40 past 330, wrapped to 10.
    particle.velocity = {4, 7, 7};
    stage.Step(1.0f);
    EXPECT_EQ(particle.angle, 10);
}

TEST(ParticleSystem, ParticlesBounceOffTheWorldAndRestWhenNoComponentReachesTwo)
{
    Sparks stage({kWeightless, {"coll", true}});
    AddCollisionMesh(stage.scene, FlatFloor());
    stage.Start();
    // Their rays start 1 below them, and meet the floor half way along the move.
    const GParticle& fast = stage.Put({0, 5, 0}, {6, -8, 0});
    // The bounce would leave (1, 1, -50). The sign counts when comparing with 2, so the large
    // negative part does not keep the particle moving.
    const GParticle& sliding = stage.Put({0, 2, 0}, {2, -2, -100});
    // The ray ends at a height of 1, short of the floor, so this one makes its full move.
    const GParticle& high = stage.Put({0, 10, 0}, {0, -8, 0});
    stage.Step(1.0f);

    EXPECT_LT(fast.position.DistanceSquared({1.5f, 3, 0}), 0.001f);
    EXPECT_THAT(fast.velocity, IsAt(3, 4, 0));
    EXPECT_EQ(sliding.velocity, Vector3::ZERO);
    EXPECT_EQ(high.position, Vector3(0, 2, 0));
}

TEST(ParticleSystem, FarFromTheOriginTheBounceFollowsTheVelocityNotTheRoundedPosition)
{
    // Floats there lie 2 apart. The step (2.9, -10, 0) ends at x + 2, but the ray goes along the step asked for
    // and meets the floor 9 below its start at 0.9 of it, so the bounce leaves the particle 1.305 on, at x + 2. Along
    // (2, -10, 0) it would be 0.9 on, and round back to x.
    constexpr float kFar = 16777216.0f;
    Sparks stage({kWeightless, {"coll", true}});
    // The top lies at y = 0. Both x bounds are exact floats, since 100 is a multiple of the
    // spacing there.
    AddCollisionMesh(stage.scene, disc::CollisionWorld().AddBox({kFar - 100, -50, -100}, {kFar + 100, 0, 100}));
    stage.Start();
    const GParticle& particle = stage.Put({kFar, 10, 0}, {2.9f, -10, 0});
    stage.Step(1.0f);

    EXPECT_EQ(particle.position.x, kFar + 2);
    EXPECT_NEAR(particle.position.y, 5.5f, 0.001f);
    EXPECT_THAT(particle.velocity, IsAt(1.45f, 5, 0));
}

TEST(ParticleSystem, ParticlesBounceOffABoxWhereverItStandsAndWhateverItsSize)
{
    Scene scene("World_Test");
    TestArena::AddWalls(scene);
    TestArena::AddVolume(scene.Add("crate").At(100, 20, -30), GVolumeShape::Box, {{"vColl", true}});
    scene.Add("system").With("ParticleSystem", {kWeightless, {"coll", true}, {"mxpart", 1}});
    TestArena game(scene);

    // The ray runs one lower, at y = 20, through the middle of the crate, and meets its face at x
    // = 101 half way along. Half of those 4 units takes the particle from 105 to 103.
    const GParticle& particle = EffectStage::Put({105, 21, -30}, {-8, 0, 0});
    game.Step(1.0f);

    EXPECT_THAT(particle.position, IsAt(103, 21, -30));
    EXPECT_THAT(particle.velocity, IsAt(4, 0, 0));
}

TEST(ParticleSystem, AttributesAreBroughtIntoRange)
{
    Sparks stage({kWeightless,
                  kWhite,
                  {"szs", 3.0f},
                  {"szmmax", 101.0f},
                  {"szemax", 100.0f},
                  {"blur", true},
                  {"frmwdth", 0.0f},
                  {"frmht", 2.0f},
                  {"smp", 0.0f},
                  {"tex", "a-missing-name-of-32-characters!"}});
    stage.Start();
    stage.Put({0, 0, 0});
    EXPECT_TRUE(IsNearRgb(stage.At(stage.Shoot(), 0, 0), {255, 255, 255}));
    EXPECT_TRUE(stage.System().style.sheet.Texture().IsValid());

    // The upper start size is lifted to the lower one, 3. A size of 100 is accepted, whereas 101
    // falls back to 0.25 and is not cut to 100. The frame's width and height are clamped to
    // between 0.01 and 1.
    const std::pair<const char*, float> expected[] = {
        {"szsmax", 3}, {"szmmax", 0.25f}, {"szemax", 100}, {"frmwdth", 0.01f}, {"frmht", 1}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(stage.Float("system", name), value) << name;
    EXPECT_EQ(stage.Int("system", "blur"), 0);

    // A negative request still gives room for one particle, but one too large to meet leaves none
    // at all.
    for (const auto& [asked, room] : {std::pair{-3, 1}, {INT32_MAX, 0}}) {
        stage.Obj("system").SetAttrib("mxpart", asked);
        stage.Play();
        EXPECT_TRUE(stage.System().particles.IsEmpty());
        EXPECT_EQ(stage.System().particles.GetMaxCount(), room);
    }

    // Meshes made while "blur" is set have room for eight triangles a particle, the others for two.
    for (const auto& [blur, particles, triangles] : {std::tuple{1, 5, 40u}, {0, 6, 12u}}) {
        stage.Obj("system").SetAttrib("blur", blur);
        // The capacity differs in each pass, so the meshes are made anew: 5 * 8 = 40 and 6 * 2 =
        // 12.
        stage.Obj("system").SetAttrib("mxpart", particles);
        stage.Play();
        EXPECT_EQ(stage.System().meshes[0][0].getMeshInfo()->primitiveCapacity, triangles) << blur;
    }
}

TEST(ParticleSystem, WithoutAFlareAtItsStartItStaysUntextured)
{
    CardStage stage;
    // Only "spark" is loaded here. The system finds it by name, yet the sheet does not hand it out
    // for drawing.
    stage.LoadModels({}, {disc::EncodeTexture("spark", disc::Image(4, 4, Color::White))}, "effects");
    stage.scene.Add("system").With("ParticleSystem", {{"tex", "spark"}});
    stage.Show();

    const GEffectSheet& sheet = EffectStage::System().style.sheet;
    EXPECT_TRUE(sheet.texture.IsValid());
    EXPECT_FALSE(sheet.Texture().IsValid());
}

TEST(ParticleSystem, EachCameraHasItsOwnMeshEvenIfTheFirstNeverSeesIt)
{
    Sparks stage({kWeightless});
    stage.Start();
    stage.Put({0, 0, 0});

    for (int frame = 0; frame < 20; ++frame) {
        IRenderingList& first = stage.StartList();
        IRenderingList* second = IMidLayer::connectToRenderingEngine().CreateRenderingList(
            Matrix4::MIDENTITY, first.GetRenderTarget(), {0, 0, 640, 528}, GFrustum{});
        ASSERT_TRUE(GFn_ParticleSystem(stage.Obj("system")).add2RenderingList(*second));
        // The system is added to the second list alone. The pairs grow from 1 in the first frame
        // to 9 in the ninth, and the remaining eleven frames add no more.
        EXPECT_EQ(stage.System().meshPairCount, std::min(frame + 1, 9));
    }
    stage.ShootLists();
}

TEST(ParticleSystem, DestroyDeletesTheMeshesAndTheParticles)
{
    Sparks stage({{"fdlow", 0.25f}, {"fdhigh", 3.0f}});
    stage.scene.Add("fountain").At(0, 0, 0).With("Emitter", {{"sys", ObjectNamed("system")}, {"act", false}});
    stage.Start();
    stage.Put({0, 0, 0});
    // Drawing once binds a mesh, without which the checks after Destroy would prove nothing.
    stage.Shoot();
    const GFn_ParticleSystem system(stage.Obj("system"));
    EXPECT_EQ(system.GetFadeLim_Low(), 0.25f);
    EXPECT_EQ(system.GetFadeLim_High(), 3.0f);
    ASSERT_TRUE(stage.System().meshes[0][0].IsBound());

    // The emitter's going leaves the system as it was.
    const GFn_Emitter emitter(stage.Obj("fountain"));
    // The callback is a pointer that may be empty, so it is checked before the call.
    ASSERT_TRUE(GEmitter::m_callbacks.Destroy);
    GEmitter::m_callbacks.Destroy(stage.Obj("fountain"), emitter.DataSet());
    EXPECT_EQ(stage.System().particles.GetCount(), 1);

    ASSERT_TRUE(GParticleSystem::m_callbacks.Destroy);
    GParticleSystem::m_callbacks.Destroy(stage.Obj("system"), system.DataSet());
    for (const auto& pair : stage.System().meshes) {
        for (const IMesh& mesh : pair)
            EXPECT_FALSE(mesh.IsBound());
    }
    EXPECT_TRUE(stage.System().particles.IsEmpty());
    EXPECT_EQ(stage.System().particles.GetMaxCount(), 0);
}

TEST(ParticleSystem2D, QuadsCarryTheirTextureAQuarterTurnRoundInTheObjectsScaledFrame)
{
    EffectStage stage;
    stage.scene.Add("system2D")
        .At(100, 100)
        .Set("2Dsx", 2.0f)
        .With("ParticleSystem2D",
              {{"mxprt2D", 1}, {"gravy2D", 0.0f}, {"tex2D", "sheet"}, {"cols2D", Rgba(255, 255, 255)}});
    stage.Show();
    // On the screen this is x = 100 + 50 * 2 = 200 and y = 100 + 30 = 130.
    stage.Put2D({50, 30});

    const host::Picture picture = stage.Shoot();
    // The sheet's top left, red, shows at the top right of the quad, and the other corners follow
    // clockwise.
    EXPECT_TRUE(IsNearRgb(picture.At(215, 125), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(215, 135), {0, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(185, 135), {255, 127, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(223, 130), {0, 0, 0}));
}

TEST(ParticleSystem2D, ParticlesRiseSpinWithTheirMotionAndGlowOrBlend)
{
    EffectStage stage;
    stage.scene.Add("system2D").With("ParticleSystem2D", {{"mxprt2D", 2}, {"psrot2D", 3.0f}, {"rtor2D", true}});
    stage.Card("blue", 0, 0, 0);
    stage.Show();
    GParticle2D& particle = stage.Put2D({300, 269}, {10, 0});
    particle.life = 0.5f;
    stage.Step(1.0f, 2);
    // The start velocity has no y part, so the 5 pixels upwards come from the default gravity.
    EXPECT_EQ(particle.position, Vector2(320, 264));
    // Here the turn is rotation times sideways speed times seconds: 3 * 10 * 2 = 60.
    EXPECT_EQ(particle.angle, 60);

    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(320, 264), {0, 127, 255}));
    stage.Obj("system2D").SetAttrib("glow2D", 0);
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(320, 264), {0, 127, 128}));
}

TEST(ParticleSystem2D, OnlyTheFirstCameraOfAFrameSubmitsIt)
{
    EffectStage stage;
    stage.scene.Add("system2D").With("ParticleSystem2D", {{"mxprt2D", 1}});
    stage.Show();
    stage.Put2D({260, 100});
    GFn_ParticleSystem2D system(stage.Obj("system2D"));
    system.Draw();

    IRenderingList& first = stage.StartList();
    IRenderingList* second = IMidLayer::connectToRenderingEngine().CreateRenderingList(
        Matrix4::MIDENTITY, first.GetRenderTarget(), {0, 0, 640, 528}, GFrustum{});
    EXPECT_TRUE(system.add2RenderingList(first));
    // The 2D system has a single mesh, unlike the 3D one with its pair for each camera, and a
    // second camera in the same frame is refused.
    EXPECT_FALSE(system.add2RenderingList(*second));
    stage.ShootLists();
}

TEST(ParticleSystem2D, TrailsSwitchedOnLaterKeepTheParticlesAndFitTheMesh)
{
    EffectStage stage;
    const Value white = Rgba(255, 255, 255);
    stage.scene.Add("system2D")
        .With("ParticleSystem2D", {{"mxprt2D", 2}, {"gravy2D", 0.0f}, {"cols2D", white}, {"colm2D", white}});
    stage.Show();
    stage.Put2D({260, 100}, {2400, 0}).life = 0.5f;
    stage.Put2D({260, 200}, {2400, 0});
    // The capacity stays as it is, so the particles survive while the mesh must grow to hold the
    // trails.
    stage.Obj("system2D").SetAttrib("blur2D", 1);

    const host::Picture picture = stage.Shoot();
    // A particle and its three trailing copies make four quads of six vertices, and two particles
    // make 2 * 24 = 48.
    EXPECT_EQ(stage.System2D().mesh.getNumberOfVertices(), 48);
    // Each copy is half as bright as the one before it, starting from 127 at half life. At x = 60
    // the trail has ended.
    for (const auto& [x, level] : {std::pair<int, uint8_t>{300, 127}, {240, 63}, {180, 31}, {120, 15}, {60, 0}})
        EXPECT_TRUE(IsNearRgb(picture.At(x, 100), {level, level, level})) << x;
    EXPECT_TRUE(IsNearRgb(picture.At(240, 200), {0, 0, 0})) << "a young particle hides its trail";
}

}  // namespace
