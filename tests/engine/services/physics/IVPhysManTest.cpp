/*
 * Tests particle physics in which speed is the difference between two positions and constraints
 * move particles directly, two towards each other or one towards a point. Step runs the stages in
 * the order they need: Integrate works out next positions, ApplyConstraints corrects those, and
 * CleanUpPhysics makes them current and drops broken constraints. Forces and contact forces go in
 * before Integrate. Tests that stop short of the clean-up read the next position instead of the
 * current one.
 */
#include "engine/services/physics/IVPhysMan.h"

#include "tests/support/MathMatchers.h"
#include "tests/support/TestApp.h"

#include <cmath>

namespace {

class Verlet : public testing::Test {
protected:
    Verlet() { body.Init(); }

    int32_t AddAt(float x) { return body.CreateParticle({x, 0, 0}); }
    Vector3 At(int32_t particle) const { return body.GetParticlePosition(particle).value(); }

    void Step(float dt = 0.1f)
    {
        verlet.Integrate(body.GetPhysicsSetPtr(), dt);
        verlet.ApplyConstraints(body);
        verlet.CleanUpPhysics(body);
    }

    TestApp app;
    IVPhysMan verlet;
    IVPhysObject body;
};

TEST_F(Verlet, ParticlesFallAndKeepAllButAHundredthOfTheirSpeed)
{
    for (int particle = 0; particle < 40; ++particle)
        ASSERT_EQ(AddAt(particle), particle);
    body.RemoveParticle(1);
    Step();
    EXPECT_THAT(At(39), IsAt(39, 0, 0));

    verlet.ApplyEnvironmentalForces(body);
    // Only the current position moves, so the particle gains a speed of 1 per step, of which 0.99
    // is kept: 3 + 0.99 = 3.99.
    body.SetParticleCurrPosition(2, {3, 0, 0});
    Step();
    EXPECT_THAT(At(39), IsAt(39, -0.5f, 0));
    EXPECT_EQ(At(39).y, -0.5f) << "-50 x 0.1 x 0.1, in that order; -50 x 0.01 would be -0.50000006";
    EXPECT_THAT(At(2), IsAt(3.99f, -0.5f, 0));

    body.SetParticlePosition(2, {7, 0, 0});
    // No force was applied again, so particle 0 coasts: -0.5 - 0.99 x 0.5 = -0.995. Particle 2 was
    // moved together with its past and has lost its speed.
    Step();
    EXPECT_THAT(At(0), IsAt(0, -0.995f, 0));
    EXPECT_THAT(At(2), IsAt(7, 0, 0));
}

TEST_F(Verlet, KeepsTheStepOfTheLastIntegrationAndItsSquare)
{
    EXPECT_EQ(verlet.GetTimeStep(), 0.0f);
    EXPECT_EQ(verlet.GetTimeStepSquared(), 0.0f);
    Step(0.25f);
    EXPECT_EQ(verlet.GetTimeStep(), 0.25f);
    EXPECT_EQ(verlet.GetTimeStepSquared(), 0.0625f);
    // A long step is taken as it is, without a cap.
    Step(3);
    EXPECT_EQ(verlet.GetTimeStepSquared(), 9.0f);
}

TEST_F(Verlet, AStickMovesItsEndsByTheirMassesUnlessItBreaks)
{
    // The stick is 2 too long. Equal ends move 1 each; with 1 and 1/3 the first takes 1 / (4/3) =
    // 0.75 of the 2, which is 1.5. A move of 1, squared, breaks a limit of 0.5 but not one of 1.
    // An inverse mass of 0 counts as 0.0001, so beside 0.001 it takes 1/11.
    const struct {
        float inverseMassA, inverseMassB, stiffness, breakLimit;
        float a, b;
    } cases[] = {
        {1, 1, 1, -1, 1, 3},          {1, 1 / 3.0f, 1, -1, 1.5f, 3.5f},
        {1, 1, 0.5f, -1, 0.5f, 3.5f}, {1, 1, 1, 0.5f, 0, 4},
        {1, 1, 1, 1, 1, 3},           {0, 0.001f, 1, -1, 2 / 11.0f, 24 / 11.0f},
        {2e4f, 1, 1, -1, 2, 4},       {2e4f, 2e4f, 1, -1, 1, 3},
    };
    for (const auto& c : cases) {
        body.Init();
        body.SetParticleMass(AddAt(0), c.inverseMassA);
        body.SetParticleMass(AddAt(4), c.inverseMassB);
        SVPhysConstraint& stick = *body.GetConstraintPtr(body.CreateConstraint(0, 1, 2));
        stick.stiffness = c.stiffness;
        stick.breakLimit = c.breakLimit;
        Step();
        EXPECT_THAT(At(0), IsAt(c.a, 0, 0)) << &c - cases;
        EXPECT_THAT(At(1), IsAt(c.b, 0, 0)) << &c - cases;
        EXPECT_EQ(body.GetConstraintCount(), c.a != 0);
    }
}

TEST_F(Verlet, AStickWorksInInverseMassesAndBreaksOnlyPastItsLimit)
{
    const auto next = [this](int32_t particle) { return body.GetParticleNextPosition(particle)->x; };

    // Masses 1 and 4, 2.5 apart, rest 0.8: k = 1.7 / 2.5 = 0.68, and the first end takes 1 / 1.25 = 0.8 of it.
    // In single precision 0.8 x 0.68 x 2.5 is 1.36000013, and 2.5 - 0.2 x 0.68 x 2.5 is 2.15999985; a share
    // worked out from the masses, 4 / 5, would give 1.36000001 and 2.16000009.
    body.SetParticleMass(AddAt(0), 1);
    body.SetParticleMass(AddAt(2.5f), 0.25f);
    body.CreateConstraint(0, 1, 0.8f);
    // No integration is needed first, as a new particle's next position starts where it was put.
    verlet.ApplyConstraints(body);
    EXPECT_EQ(next(0), 1.36000013f);
    EXPECT_EQ(next(1), 2.15999985f);

    // 0.1 apart with rest 1: half the correction is 0.1 x 0.5 x -0.9 / 0.1 = -0.45, whose square is no more than the
    // limit 0.2025. Multiplied by k = -9 first, it would round to 0.202500015 and break the stick.
    body.Init();
    AddAt(0);
    AddAt(0.1f);
    body.GetConstraintPtr(body.CreateConstraint(0, 1, 1))->breakLimit = 0.2025f;
    verlet.ApplyConstraints(body);
    EXPECT_EQ(body.GetConstraintCount(), 1);
    EXPECT_THAT(*body.GetParticleNextPosition(0), IsAt(-0.45f, 0, 0));
    EXPECT_THAT(*body.GetParticleNextPosition(1), IsAt(0.55f, 0, 0));
}

TEST_F(Verlet, ConstraintsAreAppliedInStridesOfSix)
{
    AddAt(0);
    for (int anchor = 0; anchor < 8; ++anchor)
        body.CreateConstraint(0, Vector3(anchor, 0, 0));
    // Each anchor pulls the particle all the way to itself, so its position tells which was
    // applied last. Strides of six take the slots as 0, 6, 1, 7, 2, 3, 4, 5, and removing one
    // leaves the others in their slots.
    for (const int last : {5, 4, 3, 2, 7, 1, 6, 0}) {
        Step();
        EXPECT_THAT(At(0), IsAt(last, 0, 0));
        body.RemoveConstraint(last);
    }
}

TEST_F(Verlet, WhatDoesNotExistIsRefusedAndSlotsAtTheEndAreUsedAgain)
{
    for (const float x : {0, 0, 3})
        AddAt(x);
    EXPECT_EQ(body.CreateConstraint(0, 1, 1), 0);
    // A negative length stands for the present distance.
    EXPECT_EQ(body.GetConstraintPtr(body.CreateConstraint(1, 2, -1))->restLength, 3);
    EXPECT_EQ(body.CreateConstraint(0, Vector3(0, NAN, 0)), -1);
    EXPECT_EQ(body.CreateConstraint(0, 3, 1), -1);
    // An anchor moves its particle by the whole 2, and 2 x 2 = 4 is past this limit.
    body.GetConstraintPtr(body.CreateConstraint(0, Vector3(2, 0, 0)))->breakLimit = 3.9f;
    Step();
    EXPECT_THAT(At(0), IsAt(0, 0, 0)) << "ends that coincide have no way to part";
    EXPECT_EQ(body.GetConstraintPtr(2), nullptr);

    body.RemoveParticle(1);
    EXPECT_FALSE(body.ApplyAcceleration(1, {}));
    Step();
    EXPECT_EQ(body.GetConstraintCount(), 0);
    // Slot 1 was free already, but slot 2 behind it was in use. With both gone the free end begins
    // at 1.
    body.RemoveParticle(2);
    EXPECT_EQ(AddAt(9), 1);
}

TEST_F(Verlet, AConstraintAddedBareIsActiveWithTheDefaultsAndAPositionCanBeReadWithItsW)
{
    const int32_t particle = AddAt(2);
    int32_t index = 99;
    SVPhysConstraint* bare = body.addConstraint(index);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(body.GetConstraintPtr(0), bare);
    EXPECT_TRUE(bare->active);
    EXPECT_EQ(bare->stiffness, 1.0f);
    EXPECT_EQ(bare->feedbackScale, 0.0f);
    EXPECT_EQ(bare->breakLimit, -1.0f);
    bare->a = particle;
    // No second particle is set, so the constraint pulls its particle to this point.
    bare->point = {5, 0, 0};
    Step();

    // The nines show that w is written too. The failed read further down leaves the vector as it
    // was.
    Vector position{9, 9, 9, 9};
    EXPECT_TRUE(body.GetParticlePosition(particle, position));
    EXPECT_EQ(position, Vector(5, 0, 0, 1));
    EXPECT_FALSE(body.GetParticlePosition(3, position));
    EXPECT_EQ(position, Vector(5, 0, 0, 1));

    body.GetPhysicsSetPtr().Destroy();
    EXPECT_EQ(body.GetPhysicsSetPtr().AddValue(1, 0), 0);
}

TEST_F(Verlet, AContactForceIsFedBackOneStepLater)
{
    AddAt(0);
    AddAt(4);
    SVPhysConstraint& stick = *body.GetConstraintPtr(body.CreateConstraint(0, 1, 4));
    stick.contact = {0, 6, 0};
    stick.feedbackScale = 0.5f;
    // The first pass only takes the contact force in, the second delivers 6 x 0.5 = 3, up at one
    // end and down at the other, and the third has nothing left. The lifts do not add up, because
    // without CleanUpPhysics the current positions stay.
    for (const float lift : {0, 3, 0}) {
        verlet.ApplyContactForces(body);
        verlet.Integrate(body, 1);
        EXPECT_THAT(*body.GetParticleNextPosition(0), IsAt(0, lift, 0));
        EXPECT_THAT(*body.GetParticleNextPosition(1), IsAt(4, -lift, 0));
    }
}

TEST_F(Verlet, AnAnchorFeedsItsContactForceIntoItsOwnParticleAndBreaksWithoutIt)
{
    AddAt(0);
    AddAt(4);
    SVPhysConstraint& anchor = *body.GetConstraintPtr(body.CreateConstraint(0, Vector3{0, 0, 0}));
    anchor.contact = {0, 6, 0};
    anchor.feedbackScale = 0.5f;
    for (const float lift : {0, 3, 0}) {
        verlet.ApplyContactForces(body);
        verlet.Integrate(body, 1);
        EXPECT_THAT(*body.GetParticleNextPosition(0), IsAt(0, lift, 0));
        EXPECT_THAT(*body.GetParticleNextPosition(1), IsAt(4, 0, 0));
    }

    anchor.contact = {0, 6, 0};
    verlet.ApplyContactForces(body);
    // The force taken in has nowhere to go once its particle is gone, and the next pass switches
    // the anchor off.
    body.RemoveParticle(0);
    verlet.ApplyContactForces(body);
    EXPECT_FALSE(anchor.active);
}

}  // namespace
