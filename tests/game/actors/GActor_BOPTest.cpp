/*
 * Runs pickup and state statements on an actor and reads the outcome from a trace that the
 * pickups' scripts write, or from the actor's data and flags. A pickup must be a child of the
 * actor or be spawned into its hand before it can be used. Further tests cover what an actor
 * clears when it registers and which build values are restored at each step.
 */
#include "game/actors/GActor_BOP.h"

#include "engine/core/transform/GTransform.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestGame.h"

namespace {

using namespace disc::scene;

Object& AddPickup(Object& parent, std::string_view name)
{
    // Each script writes its word and the objects in its roles, so "equip(torch,hero)" means that
    // the torch ran its equip script with the hero as the other party.
    return parent.Add(name)
        .At(1, 2, 3)
        .With("Pickup_BOP", {{"pkType", name}, {"pkInv", true}})
        .On("pOnEqup", {TestGame::TraceRoles("equip")})
        .On("pOnPawy", {TestGame::TraceRoles("away")})
        .On("pOnUse", {TestGame::TraceRoles("use")})
        .On("pIdle", {TestGame::TraceRoles("idle")});
}

struct Actor : testing::Test {
    std::string Run(Code code)
    {
        game.Run(global, Steps(std::move(code)));
        // Taking the trace also empties it, so each call returns only what its own statements
        // caused.
        return game.TakeTrace();
    }

    Scene global{"G_Start"};
    Object& hero = global.Add("hero").At(5, 0, 0).With("Actor_BOP");
    TestGame game;
};

TEST_F(Actor, EquipsAndUsesItsChildrenByType)
{
    AddPickup(hero, "sword");
    AddPickup(hero, "torch");
    AddPickup(global, "shield");
    game.Load(global);
    const Statement use = Do("USE_PICKUP", hero);
    const auto equip = [&](const char* type) { return Do("EQUIP_PICKUP", hero, type); };

    // Nothing happens in any of these: the hand is empty, the shield is no child of the hero,
    // types are matched by case, and neither of the last two targets is an actor with a pickup.
    EXPECT_EQ(Run({use, equip("shield"), equip("Torch"), Do("USE_PICKUP", global), Do("USE_PICKUP", kOther)}), "");
    EXPECT_EQ(Run({equip("torch"), use}), "equip(torch,hero) use(torch,hero)");
    // Equipping what is already in hand puts it away first and then takes it again.
    EXPECT_EQ(Run({equip("torch")}), "away(torch,hero) equip(torch,hero)");
    EXPECT_EQ(Run({equip("sword"), use}), "away(torch,hero) equip(sword,hero) use(sword,hero)");

    game.Obj("torch").SetAttrib("pkInv", 0);
    game.Step();
    EXPECT_EQ(game.TakeTrace(), "idle(torch,)");
}

TEST_F(Actor, TakesASpawnedPickupInHandUntilThatIsRemoved)
{
    const Object& wand = AddPickup(global, "wand");
    const Object& rock = global.Add("rock").At(0, 0, 0);
    const Object& sleeper = global.Add("sleeper").With("Actor_BOP").Inactive();
    AddPickup(hero, "sword");
    game.Load(global);
    game.Step();

    // An inactive actor takes nothing in hand, so only the sword leaves a trace.
    EXPECT_EQ(Run({Do("SPAWN_PICKUP", sleeper, wand, false), Do("EQUIP_PICKUP", hero, "sword")}), "equip(sword,hero)");
    // The rock is no pickup, so the wand stays in hand and is the one used.
    EXPECT_EQ(Run({Do("SPAWN_PICKUP", hero, wand, false, "the_second_joint_of_the_left_thumb"),
                   Do("SPAWN_PICKUP", hero, rock, false), Do("USE_PICKUP", hero)}),
              "away(sword,hero) equip(wand,hero) use(wand,hero)");
    GObject* copy = g_pSpawnableRoot->GetObj("wand");
    // The text is cut to 31 characters: 9 for "Skeletal*" and 22 of the joint's name.
    EXPECT_STREQ(copy->GetAttributeVal_String("subObj"), "Skeletal*the_second_joint_of_th");
    EXPECT_THAT(GFn_Transform(copy).GetWorldPos(), IsAt(0, 0, 0));

    Run({Do("KILL_ALL")});
    game.Step();
    // The new wand takes over the very object that the removed one had, as the last check shows.
    // The hero must not mistake it for the old one, so using does nothing and equipping the sword
    // puts nothing away.
    EXPECT_EQ(Run({Do("SPAWN_OBJ", wand, kNobody, false), Do("USE_PICKUP", hero), Do("EQUIP_PICKUP", hero, "sword")}),
              "equip(sword,hero)");
    EXPECT_EQ(g_pSpawnableRoot->GetObj("wand"), copy);
}

TEST_F(Actor, IsHeldInStateFiveOnly)
{
    game.Load(global);
    GObject& object = game.Obj("hero");
    const GFn_Actor_BOP actor(object);
    EXPECT_TRUE(game.Run(global, Ask("IS_ACTORSTATE", hero, 2)));
    EXPECT_FALSE(game.Run(global, Ask("IS_ACTORSTATE", global, 2)));
    EXPECT_STREQ(actor.Data().stateName, "aIdle");

    Run({Do("SET_ACTORSTATE", hero, 5)});
    EXPECT_TRUE(object.HasFlag(GObjectFlag::NoRootMotion));
    EXPECT_FALSE(game.Run(global, Ask("IS_ACTORSTATE", hero, 2)));
    EXPECT_STREQ(actor.Data().stateName, "");
    // The walk through the states starts from 5 and ends at 2. State 4 has no name, so the name
    // must be emptied and not left over from the state before.
    for (const auto& [state, name] : {std::pair{11, "aReload"},
                                      {6, "aBWalk"},
                                      {7, "aStrfL"},
                                      {8, "aStrfR"},
                                      {0, "aWalk"},
                                      {1, "aRun"},
                                      {4, ""},
                                      {2, "aIdle"}}) {
        Run({Do("SET_ACTORSTATE", hero, state)});
        EXPECT_STREQ(actor.Data().stateName, name) << state;
    }
    Run({Do("SET_ACTORSTATE", hero, 77)});
    EXPECT_FALSE(object.HasFlag(GObjectFlag::NoRootMotion));

    // The flag is set by hand here, outside the held state. Only leaving state 5 clears it, so
    // another change must not touch it.
    object.SetFlag(GObjectFlag::NoRootMotion, true);
    Run({Do("SET_ACTORSTATE", hero, 77)});
    EXPECT_TRUE(object.HasFlag(GObjectFlag::NoRootMotion));
}

TEST(ActorRecord, ARecordLeftHeldByAnEarlierActorStartsIdleAndFree)
{
    Scene scene("World_Test");
    scene.Add("hero").With("Actor_BOP");
    TestGame game;
    game.Load(scene);
    GObject& object = game.Obj("hero");
    GFn_Actor_BOP actor(object);
    actor.ChangeState(ActorState::Held);
    // State and flag now disagree. Registering must clear the flag and set the name anyway;
    // comparing the old state with Idle would find nothing to do.
    actor.Data().state = ActorState::Idle;  // what a reused record may hold
    ASSERT_TRUE(object.HasFlag(GObjectFlag::NoRootMotion));

    actor.Register();
    EXPECT_FALSE(object.HasFlag(GObjectFlag::NoRootMotion));
    EXPECT_STREQ(actor.Data().stateName, "aIdle");
}

TEST(BuildInfo, TakesBackWhatScriptsWriteWhileAKeyConfigKeepsIt)
{
    Scene scene("World_Test");
    scene.Add("build").With("BuildInfo_BOP");
    scene.Add("keys").With("KeyConfig_BOP", {{"pType", 2}}).On("kcFire", {TestGame::Trace("fire")});
    TestGame game;
    game.Load(scene);
    for (const char* name : {"pTarget", "pDebug", "pDesign"})
        game.Obj("build").SetAttrib(name, 1);
    game.Step();
    // The step puts the target back to 3 and both flags back to 0, while the key config, which is
    // no build info, keeps its own values.
    EXPECT_EQ(game.Int("build", "pTarget"), 3);
    EXPECT_EQ(game.Int("build", "pDebug") + game.Int("build", "pDesign"), 0);
    EXPECT_EQ(game.Int("keys", "pType"), 2);
    EXPECT_EQ(game.Float("keys", "pDrop"), 1.0f);
}

}  // namespace
