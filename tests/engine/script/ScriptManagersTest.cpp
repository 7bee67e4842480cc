/*
 * Checks the managers that own scripts and sequences by name, and what becomes of their contents
 * when a scope is reset or loaded again. The first tests create assets straight in g_pWorldRoot
 * and look at how names are altered, hashed and found. The last two load a global scene and a
 * world that imports it, then take one of them away and see from the trace and the sequence player
 * what still runs.
 */
#include "engine/script/GScript.h"
#include "engine/script/GSequence.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace disc::scene;
using namespace probes;

TEST(ScriptManagers, NamesAreMadeUniqueUntilThePoolsAreFull)
{
    TestEngine engine;
    GSceneRoot& root = *g_pWorldRoot;
    // The first script keeps its name and the following ones get the numbers 1 to 511 in front of
    // "_z1", so the last is Fire511_z1. Lookups ignore case, but GetName gives the stored
    // spelling.
    for (int script = 0; script < 512; ++script)
        ASSERT_NE(root.CreateScript("Fire_z1"), nullptr);
    for (int sequence = 0; sequence < 128; ++sequence)
        ASSERT_NE(root.CreateSequence("Door"), nullptr);

    EXPECT_EQ(root.CreateScript("more"), nullptr);
    EXPECT_EQ(root.CreateSequence("more"), nullptr);
    EXPECT_STREQ(root.GetScript("fire511_Z1")->GetName(), "Fire511_z1");
    EXPECT_STREQ(root.GetSequence("DO1OR")->GetName(), "Do1or");

    // The reset frees the names along with the room, so the next Fire_z1 needs no number.
    GReset(GScope::World);
    EXPECT_EQ(root.GetScript("Fire_z1"), nullptr);
    EXPECT_EQ(root.GetSequence("Door"), nullptr);
    EXPECT_STREQ(root.CreateScript("Fire_z1")->GetName(), "Fire_z1");
}

TEST(ScriptManagers, AManagerRenamesOnlyWhatIsTakenAndHandsOnItsRegistry)
{
    TestEngine engine;
    GTweakVSL_Manager& scripts = *g_pWorldRoot->GetScriptManager();
    EXPECT_EQ(scripts.GetActionRegistry(), &g_actionRegistry);

    // Works on a buffer because MakeNameUnique rewrites the name in place. It reserves nothing:
    // the name counts as taken only once a script is created with it.
    const auto unique = [&](const char* taken) {
        char name[kEngineNameSize];
        SetEngineName(name, taken);
        scripts.MakeNameUnique(name);
        return std::string(name);
    };
    EXPECT_EQ(unique("Fire_z1"), "Fire_z1");
    GScript* fire = scripts.CreateScript("Fire_z1");
    scripts.CreateScript("Fire_z1");
    scripts.CreateScript("Door");
    // Fire_z1 and Fire1_z1 exist, so 2 is the first free number; the caller's own spelling is
    // kept.
    EXPECT_EQ(unique("fire_Z1"), "fire2_Z1");
    EXPECT_EQ(unique("Door"), "Do1or");
    // A number already in the name is raised, not followed by a second one.
    EXPECT_EQ(unique("Fire1_z1"), "Fire2_z1");

    EXPECT_EQ(fire->CreateTimeline(true), nullptr) << "an unread script has no room for blocks";
}

TEST(ScriptManagers, ScriptNamesStandWhereTheRegistrysHashOfTheirLowerCasePutsThem)
{
    TestEngine engine;
    GTweakVSL_Manager& scripts = *g_pWorldRoot->GetScriptManager();
    // "a" is 97 lower-cased: 97, 99425, 98928 through the loop, then 890352 and 0xD9442, whose low ten bits are 66.
    // "Door" and "LampFX" share slot 795, so the later one takes the next. (Upper-cased: 1008, 33 and 868.)
    const struct {
        const char* name;
        int32_t slot;
    } cases[] = {{"a", 66}, {"IF_MY", 166}, {"Door", 795}, {"LampFX", 796}};
    // The order of creation counts: Door has to be there first for LampFX to be pushed on to 796.
    for (const auto& c : cases)
        scripts.CreateScript(c.name);
    for (const auto& c : cases)
        EXPECT_EQ(scripts.GetNameSlot(c.name), c.slot) << c.name;
    // The search starts at 795, passes over Door and goes on to the next slot.
    EXPECT_EQ(scripts.GetNameSlot("lampfx"), 796);
    EXPECT_EQ(scripts.GetNameSlot("Lamp"), -1);
}

TEST(ScriptManagers, WhatAnUnloadStartsGoesWithItsScopeAndTheRestPlaysOn)
{
    Scene global("G_Start");
    global.Add("clock").Var("t", 0.0f);
    global.Script("later", {After(1.0f, {Mark("global")})});
    global.Sequence("tick", {Track(Of("clock", "t"), {{0, 0.0f}, {100, 100.0f}})});
    Scene world("World_Test");
    world.Import(global).Sequence("tock", {Track(Of("clock", "t"), {{0, -1.0f}, {100, -1.0f}})});
    // Runs as the world is unloaded and starts two things of the world's and two of the global
    // scene's; the latter have to outlive the object that started them.
    world.Add("leaver").On("onUnld", {After(1.0f, {Mark("world")}), Call("later"), Play("tick"), Play("tock")});
    ProbedScene game(global);
    game.Load(world);

    GReset(GScope::World);
    game.Step(1.0f);
    EXPECT_EQ(TakeTrace(), "global");
    // The track's value equals its frame, so this shows how far "tick" got. Had "tock" survived,
    // it would be writing -1 to the same attribute.
    EXPECT_EQ(game.Float("clock", "t"), 31.0f);
    EXPECT_EQ(g_sequencePlayer.GetCount(), 1);
}

TEST(ScriptManagers, ScriptsForgetTheAssetsOfAScopeThatIsReplaced)
{
    Scene global("G_Start");
    global.Script("shared", {Mark("shared")});
    global.Sequence("slide", {Track(My("objID"), {{0, 0}, {100, 100}})});
    Scene world("World_Test");
    world.Import(global).Script("own", {Mark("own")});
    world.Script("user", {Call("shared"), Call("own"), Play("slide")});
    ProbedScene game(global);
    game.Load(world);

    // Replaces the global scope while the world stays. Scripts named as before come back, yet the
    // links in "user" aren't tied to them: the call and the sequence do nothing, and only the
    // world's "own" still runs.
    game.Load(global);
    game.Execute("user", &game.Add("me"));
    EXPECT_EQ(TakeTrace(), "own");
    EXPECT_EQ(g_sequencePlayer.GetCount(), 0);
}

}  // namespace
