/*
 * Flies copies of one projectile template through a walled arena and checks the behaviours,
 * positions and velocities that follow. Fire loads the scene on its first call only, then spawns a
 * copy, sets its flags and steps the game. Changes to original therefore belong before the first
 * Fire; later ones go to the live template, and damage to targets lasts from shot to shot.
 */
#include "game/actors/GProjectile_BOP.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/Spawning.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestArena.h"

namespace {

using namespace disc::scene;

constexpr float kTenth = 0.1f;

/// The template "shot" starts at (0, 5, 0) and flies along z, towards the wall.
struct GameProjectile : testing::Test {
    GameProjectile()
    {
        TestArena::AddWalls(scene);
        // The long pTTL keeps time-outs away from the tests that do not set it: the longest flight
        // lasts 36 frames of 0.1 s.
        original.With("Projectile_BOP", {{"pVel", 60.0f}, {"pTTL", 100.0f}});
        for (const char* name : {"pBnceB", "onUnld"})
            original.On(name, {game.Trace(name)});
        TestArena::AddVolume(original, GVolumeShape::Box, {{"vRColl", true}});
    }

    void Fire(std::initializer_list<std::pair<const char*, int32_t>> flags, int frames, float dt = kTenth)
    {
        if (!g_pWorldRoot->GetObj("shot")) {
            game.Load(scene);
            game.Step();
        }
        shot = SpawnObject_ForAction(GetSpawnsObject(), game.Obj("shot"), {.copyChildren = true});
        for (const auto& [name, value] : flags) {
            shot->SetAttrib(name, value);
            // The copied volume is the first child; with it switched off, hits are left to the
            // ray.
            if (name == std::string_view("pUseV") && !value)
                (*shot->GetChildren().begin())->SetAttrib("objActv", 0);
        }
        game.Step(dt, frames);
    }

    Object& AddTarget(std::string_view name, float z, int32_t id)
    {
        Object& target = scene.Add(name).At(0, 5, z).With("Destructible").Set("objID", id);
        for (const char* behavior : {"OnTkDmg", "OnDmgAp", "OnDest"})
            target.On(behavior, {game.TraceRoles(behavior)});
        return TestArena::AddVolume(target, GVolumeShape::Box, {{"vColl", true}});
    }

    Vector3 Position() const { return GFn_Transform(shot.Get()).GetWorldPos(); }
    Vector3 Velocity() const { return GFn_Projectile_BOP(shot.Get()).Data().flight.velocity; }

    TestArena game;
    Scene scene{"World_Test"};
    Object& original = scene.Add("shot").At(0, 5, 0).Inactive();
    GObjectRef shot;
};

TEST_F(GameProjectile, IsLaunchedOnceAndTimesOutIntoItsScriptOrIsRemoved)
{
    original.Set({{"pVel", 20.0f}, {"pAcc", 0.8f}, {"pTTL", 1.0f}});
    original.On("pOnVS", {game.Trace("launch")}).On("pTmOut", {game.Trace("timeOut")});
    Fire({}, 4, 0.25f);
    EXPECT_EQ(game.TakeTrace(), "launch");
    // The fall grows by 0.8 x 0.25 x 0.25 = 0.05 a frame, so four frames give 0.05 x (1 + 2 + 3 +
    // 4) = 0.5.
    EXPECT_THAT(Position(), IsAt(0, 4.5f, 20));
    game.Step(0.25f, 3);
    EXPECT_EQ(game.TakeTrace(), "timeOut");
    // After the time-out the fall no longer builds up: three frames take 0.05 each, and z stays at
    // 20.
    EXPECT_THAT(Position(), IsAt(0, 4.35f, 20));

    game.Obj("shot").SetBehavior("pTmOut", nullptr);
    Fire({}, 5, 0.25f);
    EXPECT_EQ(game.TakeTrace(), "launch onUnld");
    EXPECT_FALSE(shot);
}

TEST_F(GameProjectile, BouncesOnceWithScatterAndIsHeardOnlyWhenFast)
{
    Fire({{"pBnce", 1}}, 14);
    EXPECT_EQ(game.TakeTrace(), "pBnceB");
    // A bounce keeps 0.3333 of the speed and scatters it by 0.14 of 60, or 8.4, damped alike.
    EXPECT_NEAR((Velocity() - Vector3(0, 0, -19.998f)).Length(), 0.3333f * 8.4f, 0.001f);
    EXPECT_LT(Position().z, 42.0f);
    KillSpawnedObject(*shot);

    game.Obj("shot").SetAttrib("pVel", 15.0f);
    Fire({{"pBnce", 1}}, 36);
    // This onUnld is the first shot being killed; the slow bounce adds no pBnceB.
    EXPECT_EQ(game.TakeTrace(), "onUnld");
    EXPECT_NEAR((Velocity() - Vector3(0, 0, -4.9995f)).Length(), 0.3333f * 2.1f, 0.001f);
}

TEST_F(GameProjectile, StopsAtAWallAndStaysOnlyIfItHasHitPoints)
{
    for (const int32_t usesVolume : {0, 1}) {
        Fire({{"pUseV", usesVolume}}, 12);
        EXPECT_EQ(game.TakeTrace(), "onUnld");
        EXPECT_FALSE(shot);
    }

    game.Obj("shot").AddDataSet(GSetType::Destructible);
    for (const auto& [usesVolume, z] : {std::pair{0, 54.0f}, {1, 49.0f}}) {
        Fire({{"pUseV", usesVolume}}, 14);
        EXPECT_EQ(game.TakeTrace(), "pBnceB");
        // The ray leaves the shot where its ninth step of 6 units ended; the volume sets it back
        // to about 49.
        EXPECT_THAT(Position(), IsAbout(0, 5, z));
    }
}

TEST_F(GameProjectile, VanishesOnceInAnAbsorbingFace)
{
    // It meets the absorbing wall and then the other one within a single frame.
    original.Set({{"tx", -45.0f}, {"tz", 44.0f}, {"ry", -45.0f}, {"pVel", 40.0f}});
    for (const int32_t bounces : {0, 1}) {
        Fire({{"pBnce", bounces}}, 4);
        // The removal runs once, and first; a bouncing shot still answers the other wall.
        EXPECT_EQ(game.TakeTrace(), bounces ? "onUnld pBnceB" : "onUnld");
        EXPECT_FALSE(shot);
    }

    // A ray finds the face once the shot has come out behind it.
    game.Obj("shot").SetAttrib("ry", -90.0f);
    game.Obj("shot").SetAttrib("pVel", 120.0f);
    Fire({{"pUseV", 0}, {"pBnce", 1}}, 3);
    EXPECT_EQ(game.TakeTrace(), "onUnld");
}

TEST_F(GameProjectile, ByRayShattersFragileTargetsAndIsStoppedByOthers)
{
    AddTarget("vase", 9, 9456);
    AddTarget("lamp", 15, 9456).Add("bulb").At(0, 0, 0).With("Volume", {{"vType", 2}, {"vDamage", true}});
    AddTarget("crate", 27, 1);
    AddTarget("window", 33, 9456);
    // Steps of 6 units straddle the targets: 6 to 12 spans the vase at 9, 24 to 30 the crate at
    // 27.
    Fire({{"pUseV", 0}}, 8);
    EXPECT_EQ(game.TakeTrace(), "OnTkDmg(vase,vaseVolume) OnDmgAp(vase,vaseVolume) OnDest(vase,) "
                                "OnTkDmg(lamp,bulb) OnDmgAp(lamp,bulb) OnDest(lamp,) onUnld");
    EXPECT_EQ(game.Int("crate", "cur_hp"), 100);

    // The ray runs backwards, so one that bounces goes on from the far side of the crate.
    Fire({{"pUseV", 0}, {"pBnce", 1}}, 6);
    // The fifth step ends at 30, the shot is set back to 28, and the sixth step adds a full 6.
    EXPECT_THAT(Position(), IsAt(0, 5, 28 + 6));
}

TEST_F(GameProjectile, ByRayTheWorldHidesTheTargetsOfTheSameFrame)
{
    AddTarget("vase", 48.5f, 9456);
    original.Set("tz", 46.0f);
    // The first step, 46 to 52, passes both the vase and the wall.
    Fire({{"pUseV", 0}}, 3);
    EXPECT_EQ(game.TakeTrace(), "onUnld");
}

TEST_F(GameProjectile, OneThatHasBeenDestroyedFliesOnThroughEverything)
{
    original.With("Destructible").On("OnDest", {game.Trace("OnDest")});
    Fire({{"pUseV", 0}, {"cur_hp", 0}}, 12);
    EXPECT_EQ(game.TakeTrace(), "OnDest");
    EXPECT_THAT(Position(), IsAt(0, 5, 72));
}

}  // namespace
