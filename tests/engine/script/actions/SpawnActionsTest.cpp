/*
 * Checks how scripts copy objects into the spawnable scope and remove them again. Copies hang
 * below the object "spawns", and the tests follow them by name, by count and by the trace that
 * their scripts leave. A killed copy runs its "onUnld" at once but stays in the list until the
 * next step, so the moment at which a count is read matters. The last test binds objects to a part
 * of another object, through a data set type that is defined here for it.
 */
#include "engine/core/GDataSetPool.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/GAssetZone.h"
#include "engine/script/Spawning.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;
using namespace probes;

GObject* Spawned(const char* name)
{
    return g_pSpawnableRoot->GetObj(name);
}

/// Besides the root object and "spawns".
int32_t SpawnedCount()
{
    return g_pSpawnableRoot->GetObjectList().GetCount() - 2;
}

TEST(SpawnActions, ACopyHasItsTemplatesSetsValuesAndScriptsAndTakesAPose)
{
    Scene scene("World_Test");
    Object& lamp = scene.Add("lamp_z1").Inactive().At(9, 9, 9).Set("sx", 3.0f).Var("power", 60);
    // The last row of this matrix is a shift by (0, 5, 0), and the rest is the identity.
    lamp.Offset({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 1}).On("onLoad", {Who()});
    lamp.Add("bulb_z1").At(0, 0, 1).On("onLoad", {Who()});
    lamp.Add("spare_z1").Inactive();
    scene.Add("hook").At(1, 2, 3).Set("ry", 90.0f);
    scene.Script("whole", {Do("SPAWN_OBJ", lamp, kMe, true)}).Script("bare", {Do("SPAWN_OBJ", kOther, kNobody, false)});
    ProbedScene game(scene);
    TakeTrace();

    game.Execute("whole", &game.Obj("hook"));
    // The child's "onLoad" runs before that of its parent.
    EXPECT_EQ(TakeTrace(), "(bulb_z1,-)(lamp_z1,-)");
    game.Step();
    GObject& copy = *Spawned("lamp_z1");
    EXPECT_STREQ(copy.GetParent()->GetName(), "spawns");
    // The top object of a copy is switched on although its template is off. Objects below it keep
    // the state of their templates, so the spare stays off.
    EXPECT_TRUE(copy.IsActive());
    EXPECT_FALSE(Spawned("spare_z1")->IsActive());
    EXPECT_EQ(copy.GetAttributeVal_Int("power"), 60);
    EXPECT_EQ(copy.GetAttributeVal_Float("sx"), 3.0f);
    EXPECT_NEAR(copy.GetAttributeVal_Float("ry"), 90.0f, 1e-3f);

    // One along the hook's Z, which is the world's X, and five up by the template's offset.
    const Vector3 bulb = GFn_Transform(Spawned("bulb_z1")).GetWorldPos();
    EXPECT_NEAR(bulb.x, 2.0f, 1e-5f);
    EXPECT_NEAR(bulb.y, 7.0f, 1e-5f);
    EXPECT_NEAR(bulb.z, 3.0f, 1e-5f);

    // Without another object there is no template, and nothing is made. The second call copies the
    // lamp without its children, so the count goes from 3 to 4. The name is taken by then, so a
    // number goes in before the "_z1". With no object to take a pose from, the copy keeps the
    // template's 9.
    game.Execute("bare");
    game.Execute("bare", nullptr, &game.Obj("lamp_z1"));
    EXPECT_EQ(SpawnedCount(), 4);
    EXPECT_EQ(Spawned("lamp1_z1")->GetAttributeVal_Float("tx"), 9.0f);
}

TEST(SpawnActions, SpawningStopsAtAFullPoolAtAResetAndWhenAScriptRemovesTheCopy)
{
    Scene scene("World_Test");
    // The question spares the template, which runs the same "onLoad" when the scene loads.
    scene.Add("vanisher").At(0, 0, 0).On("onLoad", {If(Ask("IF_SPAWNED_OBJECT", kMe), {Remove(kMe)})});
    Object& orphan = scene.Add("family").Add("orphan");
    // A child loads before its parent, so this removes the family's copy before that copy has run
    // its own "onLoad".
    orphan.On("onLoad", {If(Ask("IF_SPAWNED_OBJECT", kMe), {ForParent(kMe, {Remove(kMe)})})});
    // Spawns in the middle of the reset below. If that still worked, a copy would outlive the
    // world it came from.
    scene.Add("leaver").On("onUnld", {Do("SPAWN_OBJ", kMe, kNobody, false)});
    scene.Script("spawn", {Do("SPAWN_OBJ", kMe, kMe, true)});
    ProbedScene game(scene);

    // Gives the family a second child, so that there is more to copy than the orphan that removes
    // the parent.
    game.Add("sibling", {}, &game.Obj("family"));
    game.Execute("spawn", &game.Obj("vanisher"));
    game.Execute("spawn", &game.Obj("family"));
    GReset(GScope::World);
    EXPECT_EQ(SpawnedCount(), 0);

    // A template that contains its own copy grows as fast as it is copied.
    EXPECT_EQ(SpawnObject_ForAction(GetSpawnsObject(), *GetSpawnsObject(), {.copyChildren = true}), nullptr);
    // With the root object and "spawns" this makes 700 objects, where the pool is full. The call
    // returns null, but the copies made up to then stay.
    EXPECT_EQ(SpawnedCount(), 698);
}

TEST(SpawnActions, AResetOfTheSpawnableScopeTakesSpawnsAndLaterSpawnsMakeNothing)
{
    Scene scene("World_Test");
    scene.Script("spawn", {Do("SPAWN_OBJ", scene.Add("spark").At(0, 0, 0), kNobody, false)});
    scene.Script("kill", {Do("KILL_OBJ", kMe), Do("KILL_OBJ_BY_ID", 0), Do("KILL_ALL")});
    ProbedScene game(scene);

    game.Execute("spawn");
    GReset(GScope::Spawnable);
    EXPECT_EQ(g_pSpawnableRoot->GetObj("spawns"), nullptr);
    EXPECT_EQ(GetSpawnsObject(), nullptr);
    EXPECT_EQ(g_pSpawnableRoot->GetObjectList().GetCount(), 1);
    EXPECT_EQ(g_zones[GScope::Spawnable].GetCount(), 1);

    // With "spawns" gone there is nothing to hang a copy on. The kills then run on the root
    // object, and it has to survive all three.
    game.Execute("spawn");
    game.Execute("kill", g_pSpawnableRoot->GetRootObject());
    game.Step();
    EXPECT_EQ(Spawned("spark"), nullptr);
    EXPECT_EQ(g_pSpawnableRoot->GetObjectList().GetCount(), 1);
}

TEST(SpawnActions, AKilledObjectUnloadsOnceAndGoesAtTheEndOfTheFrame)
{
    // The same kill also runs inside the "onUnld" of the objects it kills. An object that is
    // already going must not unload a second time, or the trace below would grow.
    const Statement kill = Do("KILL_OBJ", kMe);
    Scene scene("World_Test");
    Object& tree = scene.Add("tree_z1").Inactive().On("onUnld", {Who(), kill});
    tree.Add("leaf_z1").On("onUnld", {Who(), kill, Do("KILL_OBJ_BY_ID", 7)}).Set("objID", 7);
    scene.Script("spawn", {Do("SPAWN_OBJ", tree, kNobody, true)}).Script("kill", {kill});
    scene.Script("killAll", {Do("KILL_ALL")});
    ProbedScene game(scene);

    game.Execute("spawn");
    // The leaf here is the template in the world and the other is the root object. Neither is a
    // spawned copy, so the kill passes them by, as does the run without an object.
    for (GObject* spared : {&game.Obj("leaf_z1"), g_pSpawnableRoot->GetRootObject()})
        game.Execute("kill", spared);
    game.Execute("kill");
    game.Step();
    EXPECT_EQ(TakeTrace(), "");

    game.Execute("kill", Spawned("tree_z1"));
    game.Execute("killAll");
    // The parent unloads before its child, the reverse of loading. KILL_ALL then finds both on
    // their way out and adds nothing.
    EXPECT_EQ(TakeTrace(), "(tree_z1,-)(leaf_z1,-)");
    EXPECT_EQ(SpawnedCount(), 2);
    game.Step();
    EXPECT_EQ(SpawnedCount(), 0);
}

TEST(SpawnActions, KillingSpawnsTakesAllThatIsSpawnedAndLaterSpawnsMakeNothing)
{
    Scene scene("World_Test");
    Object& spark = scene.Add("spark_z1").Inactive().On("onUnld", {Who()});
    scene.Script("spawn", {Do("SPAWN_OBJ", spark, kNobody, false)}).Script("kill", {Do("KILL_OBJ", kMe)});
    ProbedScene game(scene);

    game.Execute("spawn");
    // Killing the holder unloads the copies below it at once. The holder itself goes with the
    // step, and later spawns have no place to go.
    game.Execute("kill", GetSpawnsObject());
    EXPECT_EQ(TakeTrace(), "(spark_z1,-)");
    game.Step();
    EXPECT_EQ(GetSpawnsObject(), nullptr);
    EXPECT_EQ(g_pSpawnableRoot->GetObjectList().GetCount(), 1) << "the root object alone";

    game.Execute("spawn");
    EXPECT_EQ(Spawned("spark_z1"), nullptr);
    EXPECT_EQ(g_pSpawnableRoot->GetObjectList().GetCount(), 1);
}

TEST(SpawnActions, KillingManySparesTheRootsOwnObjectsAndKillsWhatIsSpawnedBehindTheWalk)
{
    // Each "onUnld" spawns into a slot after the one being killed, so the walk comes to the new copy too.
    Scene scene("World_Test");
    Object& ember = scene.Add("ember_z1").Inactive();
    Object& coal = scene.Add("coal_z1").Inactive().On("onUnld", {Do("SPAWN_OBJ", ember, kNobody, false)});
    Object& ash = scene.Add("ash_z1").Inactive().Set("objID", 1);
    Object& log = scene.Add("log_z1").Inactive().On("onUnld", {Do("SPAWN_OBJ", ash, kNobody, false)});
    const Statement spawn = Do("SPAWN_OBJ", log, kNobody, false);
    scene.Add("watcher").At(0, 0, 0);
    scene.Script("spawnCoal", {Do("SPAWN_OBJ", coal, kNobody, false)}).Script("spawn", {spawn, spawn});
    scene.Script("killZeros", {Do("KILL_OBJ_BY_ID", 0)}).Script("killAll", {Do("KILL_ALL")});
    ProbedScene game(scene);
    // Steps before it counts, so that killed copies are gone and only survivors are left.
    const auto countAfter = [&](const char* script) {
        game.Execute(script);
        game.Step();
        return SpawnedCount();
    };

    EXPECT_EQ(countAfter("spawnCoal"), 1);
    EXPECT_EQ(countAfter("killZeros"), 0) << "the ember has id 0 as well";
    EXPECT_EQ(countAfter("spawn"), 2);
    // Both logs have id 0 and die, and each leaves one ash as it unloads.
    EXPECT_EQ(countAfter("killZeros"), 2) << "the ashes have id 1";
    EXPECT_EQ(Spawned("log_z1"), nullptr);
    // Two ashes are left from before, and two new logs join them.
    EXPECT_EQ(countAfter("spawn"), 4);

    game.Obj("watcher").SetAttrib("rotObj", Spawned("ash_z1"));
    game.Execute("killAll");
    // The reference is cleared by the kill itself, before the step, so no script can reach an
    // object that is on its way out.
    EXPECT_EQ(game.Obj("watcher").GetAttribute("rotObj")->value.GetObject(), nullptr);
    // The two logs spawned an ash each while they unloaded: 4 + 2 = 6. The walk has killed those
    // as well, so one step clears everything.
    EXPECT_EQ(SpawnedCount(), 6) << "two more ashes wait to go";
    game.Step();
    EXPECT_EQ(SpawnedCount(), 0);
}

/// A data set with one part, "hand", at (1, 0, 0). Its id comes a little after the game's.
struct GArm : GRecord {
    static constexpr const char* m_cSetName = "Arm";
    static const GDataSetCallbacks m_callbacks;

    Vector3 hand{1, 0, 0};
};

using GFn_Arm = GFunctionSetOf<GArm, GSetType{0x50}, 0>;
GPools<GArm, 1> g_arms;
constexpr SRegistered_Set kArmType = SRegistered_Set::Of<GFn_Arm, g_arms>();

const GDataSetCallbacks GArm::m_callbacks = {
    .Register = [](GObject&, GDataSet&) {},
    .FetchSubObject =
        [](GObject& object, GDataSet& set, GSubObjectRequest& request) {
            // A request for a pose is answered from the current data, so a bound object follows
            // when `hand` changes. Without a pose the answer only says whether the part exists,
            // which is how "foot" is turned down.
            if (request.pose)
                *request.pose = Matrix4::Translation(GFn_Arm(object, set).Data().hand);
            return request.pose || request.name == "hand";
        },
};

TEST(SpawnActions, BindingToAPartKeepsThePoseAndThenFollowsThePart)
{
    Scene scene("World_Test");
    scene.Add("body").At(0, 10, 0).Set("sx", 2.0f).Add("cup").At(5, 0, 0);
    scene.Script("hand", {Do("BIND_SUBOBJ", kMe, "Arm*hand")}).Script("foot", {Do("BIND_SUBOBJ", kMe, "Arm*foot")});
    scene.Script("hasArm", {Ask("AM_I", 52)});
    ProbedScene game(scene);
    g_pWorldRoot->RegisterDataSet(kArmType);
    GObject& body = game.Obj("body");
    body.AddDataSet(GFn_Arm::m_iType);
    EXPECT_TRUE(game.Execute("hasArm", &body));
    const GFn_Transform cup(game.Obj("cup"));

    // The root object has no parent with an arm, and the arm has no foot. Neither attempt may bind
    // or move the cup.
    game.Execute("hand", g_pWorldRoot->GetRootObject());
    game.Execute("foot", &cup.Object());
    EXPECT_FALSE(cup.IsBound());
    EXPECT_EQ(game.Float("cup", "tx"), 5.0f);

    game.Execute("hand", &cup.Object());
    // The body's scale of 2 puts the hand at 2, and the cup stays at 5 in the world, so 5 - 2 = 3
    // is left as its local place.
    EXPECT_EQ(game.Float("cup", "tx"), 3.0f);
    EXPECT_EQ(cup.GetWorldPos(), Vector3(5, 10, 0));

    GFn_Arm(body).Data().hand = {2, 0, 0};
    game.Step();
    // The hand is now at 2 * 2 = 4, and the cup keeps its 3 from there: 4 + 3 = 7.
    EXPECT_EQ(cup.GetWorldPos(), Vector3(7, 10, 0));

    // Below a plate that has no arm, the part is the grandparent's. The plate's scale of 1 applies to it.
    GObject& plate = game.Add("plate", {GSetType::Transform}, &body);
    GObject& spoon = game.Add("spoon", {GSetType::Transform}, &plate);
    game.Execute("hand", &spoon);
    EXPECT_TRUE(GFn_Transform(spoon).IsBound());
    // The spoon is at the body's origin and the hand at 2, unscaled, so it needs -2 to stay where
    // it is.
    EXPECT_EQ(game.Float("spoon", "tx"), -2.0f);

    // The reset takes the objects that use the arm's pool, so it has to come before the pool is
    // destroyed.
    GReset(GScope::World);
    kArmType.destroyPool(GScope::World);
}

}  // namespace
