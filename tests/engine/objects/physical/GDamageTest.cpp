/*
 * Moves shots past and through targets in a small scene and checks who was hit, in which order and
 * at what cost in hit points. Scripts attached to shot and target write a trace as they run, and
 * each test compares that trace and the remaining hit points after stepping the world. A hit lies
 * on the path between a shot's last position and its new one, so tests place the shot with one
 * step before they move it. The last tests cover destruction and healing on their own, and
 * projectiles that move themselves.
 */
#include "engine/objects/physical/GDamage.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/Spawning.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestArena.h"

namespace {

using namespace disc::scene;

const auto Trace = TestArena::TraceRoles;
const auto Where = TestArena::Where;

// The box goes on a child volume named after the target, such as "firstVolume", and that child is
// what a trace reports as hit. Targets start with 100 hit points.
Object& AddTarget(Scene& scene, std::string_view name, float z, float y = 5)
{
    Object& target = scene.Add(name).At(0, y, z).With("Destructible");
    TestArena::AddVolume(target, GVolumeShape::Box, {{"vColl", true}, {"vDamage", true}});
    return target;
}

TEST(Damage, AShotAlongZHitsNearestFirstUntilItsHitPointsAreSpent)
{
    Scene scene("World_Test");
    for (const auto& [name, z] : {std::pair{"third", 30.0f}, {"first", 10.0f}, {"fourth", 40.0f}, {"second", 20.0f}})
        AddTarget(scene, name, z, 0);
    // Lies in the path but lacks vDamage, so it must not appear in the trace.
    TestArena::AddVolume(scene.Add("ghost").At(0, 0, 15).With("Destructible"), GVolumeShape::Box, {{"vColl", true}});
    scene.Add("shot")
        .At(0.5f, 0, 1)
        .With("Destructible", {{"cur_hp", 250}, {"max_hp", 250}})
        .With("Damage")
        .On("dOnHit", {Trace("hit"), Do("APPLY_DAMAGE", 0, 30)});
    TestArena game(scene);
    game.Step();
    game.Move("shot", {0.5f, 0, 100});
    EXPECT_EQ(game.TakeTrace(), "hit(shot,first) hit(shot,second) hit(shot,third)");
    // Each hit costs the shot 100: 250, 150, 50, -50. The third hit still happens because 50 were
    // left before it, and the fourth target is out of reach.
    EXPECT_EQ(game.Int("shot", "cur_hp"), -50);
    EXPECT_EQ(game.Int("third", "cur_hp"), 70);
    EXPECT_EQ(game.Int("fourth", "cur_hp"), 100);
    game.Step();
    EXPECT_EQ(game.TakeTrace(), "");
}

TEST(Damage, AHitAnswersTheHitPointsThatTheShotHasLeftOrOne)
{
    Scene scene("World_Test");
    for (const char* name : {"first", "second", "third"})
        AddTarget(scene, name, 50);
    scene.Add("shot").With("Destructible", {{"cur_hp", 250}, {"max_hp", 250}}).With("Damage");
    scene.Add("dart").With("Damage");
    TestArena game(scene);

    const GFn_Damage shot(&game.Obj("shot"));
    EXPECT_EQ(shot.ApplyDamage(game.Obj("firstVolume")), 150);
    EXPECT_EQ(shot.ApplyDamage(game.Obj("secondVolume")), 50);
    EXPECT_EQ(shot.ApplyDamage(game.Obj("thirdVolume")), -50);
    // The dart has no hit points of its own, so its answer is a constant 1 and it is never used
    // up.
    EXPECT_EQ(GFn_Damage(&game.Obj("dart")).ApplyDamage(game.Obj("firstVolume")), 1);
}

TEST(Damage, AShotWhoseLastPositionHasXAndYZeroIsFreshWhateverItsZ)
{
    Scene scene("World_Test");
    AddTarget(scene, "target", 10, 0);
    scene.Add("shot").At(0, 0, 1).With("Damage").On("dOnHit", {Trace("hit")});
    TestArena game(scene);
    game.Step();
    game.Move("shot", {0, 0, 20});
    game.Move("shot", {0, 0, 1});
    EXPECT_EQ(game.TakeTrace(), "") << "each frame starts afresh on the line x = y = 0";
    // This move still starts from x = y = 0 and sweeps nothing. It only gives the shot a usable
    // last position for the next one.
    game.Move("shot", {0.5f, 0, 1});
    game.Move("shot", {0.5f, 0, 20});
    EXPECT_EQ(game.TakeTrace(), "hit(shot,target)");
}

TEST(Damage, TheScriptsOfShotAndTargetSettleWhatAHitCosts)
{
    Scene scene("World_Test");
    // Damage is summed per type before these run. Type 0 has 4 + 6 = 10, times 1.55 gives 15.5,
    // cut to 15; type 1 has 3 - 5, held at 0; type 31 has 1 + 2 = 3. Amplifying type 7, which was
    // not dealt, adds nothing, and types 32 and -1 are ignored. The hit costs 18.
    AddTarget(scene, "crate", 10)
        .On("OnTkDmg", {Trace("take"), Do("SCALE_DAMAGE", 0, 1.55f), Do("REDUCE_DAMAGE", 1, 5),
                        Do("AMPLIFY_DAMAGE", 31, 2), Do("AMPLIFY_DAMAGE", 7, 50), Do("SCALE_DAMAGE", 32, 2.0f)})
        .On("OnDmgAp", {Trace("applied")});
    scene.Add("shot").At(0, 5, 0).With("Damage").On("dOnHit", {Do("APPLY_DAMAGE", 0, 4), Do("APPLY_DAMAGE", 0, 6),
                                                               Do("APPLY_DAMAGE", 1, 3), Do("APPLY_DAMAGE", 31, 1),
                                                               Do("APPLY_DAMAGE", 32, 9), Do("APPLY_DAMAGE", -1, 9)});
    TestArena game(scene);
    game.Step();
    game.Move("shot", {0, 5, 20});
    game.Step();
    EXPECT_EQ(game.Int("crate", "cur_hp"), 100 - 15 - 0 - 3);
    EXPECT_EQ(game.TakeTrace(), "take(crate,crateVolume) applied(crate,crateVolume) applied(crate,)");
    // The way back crosses the crate again and costs another 18, so nothing carries over from the
    // first hit.
    game.Move("shot", {0, 5, 0});
    EXPECT_EQ(game.Int("crate", "cur_hp"), 100 - 2 * 18);
}

TEST(Damage, TheWorldEndsAShotWhichIsSeenWhereItHitAndThenPutBack)
{
    Scene scene("World_Test");
    TestArena::AddWalls(scene);
    AddTarget(scene, "before", 20);
    AddTarget(scene, "behind", 60);
    const Object& mark = scene.Add("mark").At(0, 0, 0);
    // The shot is a child, so moving it to z = 70 puts it at 80 in the world. That is past the
    // wall at z = 50 and past "behind" at 60, which must be spared.
    Object& shot = scene.Add("gun").At(0, 5, 10).Add("shot").At(0, 0, 0);
    shot.With("Destructible", {{"cur_hp", 500}, {"max_hp", 500}})
        .With("Damage")
        .On("dOnHit", {Trace("hit")})
        .On("OnDest", {Trace("spent"), Do("TELEPORT_OBJECT", mark, kMe, false)});
    TestArena game(scene);
    game.Step();
    game.Move("shot", {0, 0, 70});
    EXPECT_EQ(game.TakeTrace(), "hit(shot,before) spent(shot,walls)");
    // The mark was teleported to the shot while OnDest ran, so it records where the shot stood at
    // that moment: at the wall, not at its final place.
    EXPECT_THAT(Where("mark"), IsAbout(0, 5, 50));
    EXPECT_THAT(Where("shot"), IsAt(0, 5, 80));
    EXPECT_THAT(GFn_Transform(game.Obj("shot")).GetOrientation_Final().Axis(2), IsAt(0, 0, 1));
}

TEST(Destructible, IsDestroyedOnceAndRevivedByHealing)
{
    Scene scene("World_Test");
    Object& crate = scene.Add("crate").With("Destructible", {{"dest_hp", 10}});
    for (const char* name : {"OnDmgAp", "OnDest", "OnHlDmg"})
        crate.On(name, {TestArena::Trace(name)});
    const struct {
        // Values are clamped to 0 and 100. Reaching dest_hp, here 10, destroys; a further loss
        // from there counts as plain damage. Writing -9 at 0 changes nothing and runs nothing.
        // After healing, the crate can be destroyed a second time.
        int32_t written, kept;
        const char* runs;
    } steps[] = {{120, 100, ""}, {60, 60, "OnDmgAp"}, {10, 10, "OnDest"},    {-5, 0, "OnDmgAp"},
                 {-9, 0, ""},    {5, 5, "OnHlDmg"},   {150, 100, "OnHlDmg"}, {-1, 0, "OnDest"}};
    TestArena game(scene);
    for (const auto& step : steps) {
        game.Obj("crate").SetAttrib("cur_hp", step.written);
        game.Step(game.kFrame, 2);
        EXPECT_EQ(game.Int("crate", "cur_hp"), step.kept) << step.written;
        EXPECT_EQ(game.TakeTrace(), step.runs) << step.written;
    }
}

TEST(Projectile, FliesFallsAndDestroysAndOnlyASpawnedOneExpires)
{
    Scene scene("World_Test");
    AddTarget(scene, "crate", 0).Set("tx", 8.0f).On("OnDest", {Trace("destroyed")});
    // Turned by 90 degrees, its forward direction is +x, towards the crate at x = 8. The original
    // stays inactive and only the spawned copy flies.
    Object& shot = scene.Add("shot").At(0, 5, 0).Set("ry", 90.0f).Inactive();
    shot.With("Projectile", {{"pVel", 10.0f}}).With("Damage").On("dOnHit", {Do("APPLY_DAMAGE", 0, 100)});
    shot.Add("trail").At(0, 0, 0);
    scene.Add("cart").At(0, 100, 0).Add("stone").At(0, 0, 0).With("Projectile", {{"pVel", 4.0f}, {"pAcc", 8.0f}});
    TestArena game(scene);
    const GObjectRef copy = SpawnObject_ForAction(GetSpawnsObject(), game.Obj("shot"), {.copyChildren = true});

    game.Step(0.25f);
    // Has no effect: the stone keeps the speed of 4 it started with, and 4 * 1.25 s gives the z of
    // 5 below.
    game.Obj("stone").SetAttrib("pVel", 50.0f);
    game.Step(0.25f, 3);
    ASSERT_TRUE(copy);
    EXPECT_THAT(GFn_Transform(copy.Get()).GetWorldPos(), IsAt(10, 5, 0));
    EXPECT_EQ(game.TakeTrace(), "destroyed(crate,)");

    // Passing 1 s ends the copy together with its child. The stone was not spawned and flies on;
    // its fall speed grows by 8 * 0.25 = 2 before each of the five moves, so it drops 30 * 0.25 =
    // 7.5.
    game.Step(0.25f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(g_pSpawnableRoot->GetObj("trail"), nullptr);
    EXPECT_THAT(Where("stone"), IsAt(0, 100 - (2 + 4 + 6 + 8 + 10) * 0.25f, 5));
}

}  // namespace
