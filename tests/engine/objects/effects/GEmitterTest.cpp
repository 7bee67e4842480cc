/*
 * Checks how many particles the emitters make, where they start and how fast, by filling a
 * particle system and measuring the extent of what it then holds. The 3D tests share Fountain,
 * whose scene is changed through its references before Show and through Obj after it. Emit drives
 * a single update by hand, while Play runs whole frames and so also tests the conditions under
 * which an emitter works. Cloud turns thousands of random values into a bounding box that can be
 * compared with an expected centre and reach.
 */
#include "engine/objects/effects/GEmitter.h"

#include "disc/formats/geometry/SplineBlocks.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/effects/GEmitter2D.h"
#include "engine/objects/physical/GVolume.h"
#include "platform/util/math/BBox.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/EffectStage.h"

namespace {

using namespace disc::scene;

/// A stage with a "system" at (10, 0, 0), and an "emitter" at (10, 5, 0) that feeds it.
struct Fountain : EffectStage {
    explicit Fountain(const Properties& values = {}) { emitter.Set(values); }

    /// Updates the emitter alone, as if a camera had seen it, and gives the number of particles.
    static int32_t Emit(float dt)
    {
        GFn_Emitter view(Obj("emitter"));
        // An emitter that was not seen gives nothing, so the flag is set before each update made
        // by hand.
        view.Data().inView = true;
        view.Update(dt);
        return Count();
    }

    static int32_t Count() { return System().particles.GetCount(); }

    // Members are initialised in the order of their declaration, so the system must stay above the
    // emitter, whose "sys" refers to it. The constructor's body then sets the test's values over
    // these.
    Object& system = scene.Add("system").At(10, 0, 0).With("ParticleSystem", {{"mxpart", 2000}});
    Object& emitter = scene.Add("emitter").At(10, 5, 0).With("Emitter", {{"sys", system}});
};

/// The extent of many random points.
struct Cloud {
    void Add(const Vector3& point) { box.ExpandIfNeeded(point); }

    /// Whether they stay within `reach` of the centre along each axis, and come within a tenth of it.
    testing::AssertionResult Fills(const Vector3& centre, const Vector3& reach) const
    {
        for (int axis = 0; axis < 3; ++axis) {
            for (const float reached : {box.GetMax()[axis] - centre[axis], centre[axis] - box.GetMin()[axis]}) {
                // For a reach of 2 the extent must lie between 1.799 and 2.001 on both sides. For
                // a reach of 0 this leaves a thousandth either way, so the same check also serves
                // for values that must not vary.
                if (reached > reach[axis] + 1e-3f || reached < 0.9f * reach[axis] - 1e-3f)
                    return testing::AssertionFailure() << "reaches " << reached << " along axis " << axis;
            }
        }
        return testing::AssertionSuccess();
    }

    BBox box;
};

TEST(Emitter, EachShapeFillsItsSpaceInTheSystemsFrame)
{
    // Its X axis is the world's Y, and its Y the world's -X.
    Fountain stage({{"rz", 90.0f}, {"sx", 2.0f}, {"sy", 4.0f}, {"sz", 6.0f}});
    stage.Show();
    // Half of each scale gives the reach: shape 3 goes 4 / 2 = 2 along the world's X, 2 / 2 = 1
    // along its Y and 6 / 2 = 3 along Z. Shape 4 instead reaches 6, the largest scale, in every
    // direction. The push goes along the emitter's Y, hence the -X below.
    const struct {
        int32_t shape;
        Vector3 reach;
        float push;
    } cases[] = {{0, {0, 0, 0}, 10}, {1, {0, 0, 0}, 0}, {2, {0, 1, 3}, 10}, {3, {2, 1, 3}, 10},
                 {4, {6, 6, 6}, 10}, {5, {0, 0, 0}, 0}, {6, {0, 0, 0}, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // A full system takes no more particles, so the last shape's must go first.
        stage.System().particles.Clear();
        stage.Obj("emitter").SetAttrib("typ", c.shape);
        ASSERT_EQ(stage.Emit(100), 2000);
        Cloud positions, velocities;
        for (const GParticle& particle : stage.System().particles) {
            positions.Add(particle.position);
            velocities.Add(particle.velocity);
            // A cube with sides of 12 would pass Fills for shape 4 as well; the distance from the
            // centre tells a sphere from it.
            ASSERT_LT(particle.position.DistanceSquared({0, 5, 0}), 36.001f);
        }
        EXPECT_TRUE(positions.Fills({0, 5, 0}, c.reach));
        EXPECT_TRUE(velocities.Fills({-c.push, 0, 0}, {2, 2, 2}));
    }
}

TEST(Emitter, FarFromTheOriginASphereKeepsWhatLiesInsideItAsMeasuredFromItsCentre)
{
    // A million units out, a point is rounded to sixteenths before its distance from the centre is taken.
    Fountain stage({{"typ", GEmitterShape::Sphere}, {"tx", 1'000'010.0f}});
    stage.Show();
    ASSERT_EQ(stage.Emit(100), 2000);
    const Vector3 centre{1'000'000, 5, 0};
    // The subtraction itself is exact for floats this close together, so the check adds no
    // rounding of its own.
    for (const GParticle& particle : stage.System().particles)
        ASSERT_LT((particle.position - centre).LengthSquared(), 1.0f) << particle.position.x;
}

TEST(Emitter, ASplineGivesWorldPositionsAndDrawsTheEmitterToItOnce)
{
    // The path is named rather than referred to, as it is added to the scene only below.
    Fountain stage(
        {{"typ", GEmitterShape::Spline}, {"spline", ObjectNamed("path")}, {"splnmin", 0.25f}, {"splnmax", 0.75f}});
    stage.scene.Add("path")
        .At(0, -3, 0)
        .With("PathSpline")
        .CustomBlock("PathSpline", disc::Path::Straight({{0, 0, 0}, {8, 0, 0}}).Block());
    stage.Show();
    stage.Emit(20);

    Cloud positions;
    for (const GParticle& particle : stage.System().particles)
        positions.Add(particle.position);
    // The path runs from x = 0 to 8, so the fractions 0.25 and 0.75 give 2 to 6. Taken relative to
    // the system at x = 10, the centre would lie at -6 instead of 4.
    EXPECT_TRUE(positions.Fills({4, -3, 0}, {2, 0, 0}));

    GFn_Transform transform(stage.Obj("emitter"));
    EXPECT_THAT(transform.GetWorldPos(), IsAt(0, -3, 0));
    // Moving the emitter away shows whether a later update pulls it back to the path.
    transform.SetPos({1, 1, 1});
    stage.Emit(1);
    EXPECT_THAT(transform.GetWorldPos(), IsAt(1, 1, 1));
}

TEST(Emitter, NewParticlesDrawFromTheSystemsRanges)
{
    Fountain stage;
    stage.system.Set({{"szsmax", 1.5f}, {"szm", 2.0f}, {"szmmax", 4.0f}, {"psrot", 7.0f}, {"numfrms", 4}});
    stage.Show();
    stage.Emit(20);

    // The axes here only stand for three separate values. Bounds that the test does not set, such
    // as the lowest start size of 0.5, are the system's defaults.
    Cloud sizes, others;
    for (const GParticle& particle : stage.System().particles) {
        sizes.Add({particle.sizeKeys[kStartKey], particle.sizeKeys[kMiddleKey], particle.sizeKeys[kEndKey]});
        others.Add({particle.fadeRate, particle.spin, particle.frame});
    }
    EXPECT_TRUE(sizes.Fills({1, 3, 0.25f}, {0.5f, 1, 0}));
    EXPECT_TRUE(others.Fills({0.75f, 0, 2}, {0.25f, 7, 2}));
}

TEST(Emitter, FractionsCarryOverAndAFullSystemRefusesUntilThereAreGaps)
{
    Fountain stage({{"rat", 1.5f}});
    stage.system.Set("mxpart", 4);
    stage.Show();
    // Each call owes 0.75 of a particle. The sums run 0.75, 1.5, 1.25, 1, 0.75, 1.5, and whole
    // ones are taken off as they are emitted, which gives the counts 0, 1, 2, 3, 3, 4. The seventh
    // call finds the system full.
    for (const int32_t count : {0, 1, 2, 3, 3, 4, 4})
        EXPECT_EQ(stage.Emit(0.5f), count);

    stage.System().particles.RemoveAt(0);
    stage.System().particles.RemoveAt(2);
    // The 1.5e30 particles owed fit no integer, yet just the two gaps are filled.
    EXPECT_EQ(stage.Emit(1e30f), 4);
}

TEST(Emitter, EmitsOnlyWhileActiveAndSeenInTheFrameBefore)
{
    Fountain stage({{"rat", 60.0f}});
    stage.scene.Add("marker").At(0, 0, 0).With("Volume", {{"vType", GVolumeShape::Sphere}});
    stage.Show(3);
    // One particle comes per frame at this rate, but the first frame has no frame before it in
    // which the emitter was seen.
    EXPECT_EQ(stage.Count(), 2);

    GObject& emitter = stage.Obj("emitter");
    emitter.SetAttrib("tx", 100.0f);
    stage.Play(5);
    // The frame after the move still goes by the last view, so one more particle appears before
    // the emitter falls silent.
    EXPECT_EQ(stage.Count(), 3);

    emitter.SetAttrib("eViewVl", &stage.Obj("marker"));
    stage.Play(3);
    EXPECT_EQ(stage.Count(), 5);

    emitter.SetAttrib("act", 0);
    stage.Play(3);
    EXPECT_EQ(stage.Count(), 5);

    emitter.SetAttrib("act", 1);
    // The marker has no particle system, so an active emitter aimed at it must leave the count
    // alone.
    emitter.SetAttrib("sys", &stage.Obj("marker"));
    stage.Play(3);
    EXPECT_EQ(stage.Count(), 5);
}

TEST(ParticleActions, SimulateRunsTenthsOfASecondAndClearEmpties)
{
    // The emitter is inactive, so particles come from the scripted action alone and not from the
    // frames played in between.
    Fountain stage({{"act", false}, {"rat", 10.0f}});
    const struct {
        float seconds;
        int32_t particles;
    } cases[] = {{0.7f, 7}, {0.35f, 3}, {0.05f, 0}, {-1.0f, 0}, {1e30f, 9}};
    for (const auto& c : cases)
        stage.scene.Script("run" + std::to_string(&c - cases), {Do("SIM_PARTICLE_SYSTEM", kMe, c.seconds)});
    stage.scene.Script("clear", {Do("CLEAR_ALL_PARTICLES")});
    // With the lowest fade rate raised to 1, a particle lasts one second. The endless run
    // therefore settles at 9 particles instead of filling the system, while 0.35 seconds make
    // three whole tenths and 0.05 none.
    stage.system.Set("fdlow", 1.0f);
    stage.Show();

    for (const auto& c : cases) {
        stage.Execute("run" + std::to_string(&c - cases), &stage.Obj("emitter"));
        EXPECT_EQ(stage.Count(), c.particles) << c.seconds;
        stage.Execute("clear");
        stage.Play();
        EXPECT_EQ(stage.Count(), 0);
    }
}

TEST(Emitter2D, EachShapeFillsItsSpaceInTheSystemsScaledFrame)
{
    EffectStage stage;
    Object& system =
        stage.scene.Add("system2D").At(100, 0).Set("2Dsx", 2.0f).With("ParticleSystem2D", {{"mxprt2D", 2000}});
    stage.scene.Add("emitter")
        .At(300, 50)
        .Set({{"2Dsx", 40.0f}, {"2Dsy", 10.0f}})
        .With("Emitter2D", {{"sys2D", system}, {"act2D", false}});
    stage.Show(10);
    EXPECT_TRUE(stage.System2D().particles.IsEmpty());
    stage.Obj("emitter").SetAttrib("act2D", 1);

    // In the system's frame the emitter stands at x = (300 - 100) / 2 = 100. Its width of 40
    // reaches 20 on the screen, which the system's scale of 2 makes 10, while heights are
    // unscaled. That is why the circle, shape 4, reaches 10 across but 20 down.
    const struct {
        int32_t shape;
        Vector3 reach;
        float push;
    } cases[] = {{0, {0, 0, 0}, 50},  {1, {0, 0, 0}, 0},    {2, {10, 0, 0}, 50},
                 {3, {10, 5, 0}, 50}, {4, {10, 20, 0}, 50}, {5, {0, 0, 0}, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        stage.System2D().particles.Clear();
        stage.Obj("emitter").SetAttrib("typ2D", c.shape);
        GFn_Emitter2D(stage.Obj("emitter")).Update(100);
        ASSERT_TRUE(stage.System2D().particles.IsFull());
        Cloud positions, velocities;
        for (const GParticle2D& particle : stage.System2D().particles) {
            positions.Add({particle.position.x, particle.position.y, 0});
            velocities.Add({particle.velocity.x, particle.velocity.y, 0});
            ASSERT_LT((particle.position - Vector2{100, 50}).Length(), 20.001f);
        }
        EXPECT_TRUE(positions.Fills({100, 50, 0}, c.reach));
        EXPECT_TRUE(velocities.Fills({0, -c.push, 0}, {30, 30, 0}));
    }
}

}  // namespace
