/*
 * Checks the action registry in two roles: as a hash table from keywords to handlers, and as the
 * runner of the timelines that scripts start. The keyword tests fill a GTweakVSL of their own,
 * while the timeline tests use the global g_actionRegistry, with which a ProbedScene registers its
 * probes. There a test turns cues into a script graph, executes it by name, moves the clock on and
 * compares what the probes appended to g_trace. TakeTrace empties that text, so a comparison
 * covers what ran since the one before.
 */
#include "engine/core/GSceneRoot.h"
#include "engine/script/actions/Actions.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using namespace disc::scene;
using namespace probes;

// Timelines run at 30 frames a second, so two steps of this length make one frame.
constexpr float kHalfFrame = 1.0f / 60.0f;

struct Cue {
    int32_t frame;
    int32_t window;
    Statement action;
};

// Block 0 is the timeline, and cue n becomes block n + 1. The key takes its link from the size
// before its block is appended, so the two pushes can't change places. Keys keep the order of the
// cues, unsorted, which the outOfOrder case depends on.
ScriptGraph TimelineOf(int32_t frames, const std::vector<Cue>& cues, uint32_t flags = 0)
{
    ScriptGraph graph{{{.kind = Block::Kind::Timeline, .entry = true, .flags = flags, .frames = frames}}};
    for (const Cue& cue : cues) {
        graph.blocks[0].keys.push_back({cue.frame, cue.window, static_cast<int32_t>(graph.blocks.size())});
        graph.blocks.push_back({.actions = {cue.action.action}});
    }
    return graph;
}

TEST(ActionRegistry, KnowsKeywordsInAnyCaseWithoutAnEngine)
{
    GTweakVSL registry;
    EXPECT_EQ(registry.GetCommand("SET_MY"), nullptr);
    GRegisterActions(registry);

    const GVSLCommand* command = registry.GetCommand("set_My");
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "SET_MY");
    EXPECT_EQ(registry.GetCommand("SET_M"), nullptr);

    registry.RegisterAction("SET_MY", kActions[0].handler);
    EXPECT_NE(registry.GetCommand("SET_MY")->handler, kActions[0].handler);
}

TEST(ActionRegistry, AKeywordsSlotComesFromItsLowerCasedHash)
{
    // Worked out apart from the engine, with the hash taken over "if_my" and so on.
    const struct {
        const char* keyword;
        int32_t slot;
    } cases[] = {{"IF_MY", 166}, {"if_My", 166}, {"SET_MY", 921}, {"SHUTDOWN", 1786}, {"IF_OTHER", 1914}};
    GTweakVSL registry;
    GRegisterActions(registry);
    // Comparing addresses shows that none of these keywords was pushed on from its home slot by
    // one registered earlier.
    for (const auto& c : cases) {
        EXPECT_EQ(GTweakVSL::HomeSlot(c.keyword), c.slot) << c.keyword;
        EXPECT_EQ(registry.GetCommand(c.keyword), &registry.GetCommands()[c.slot]) << c.keyword;
    }
}

// This handler and the next serve as two distinct addresses to compare; the tests register them
// but execute neither.
bool action_First(const GActionCall&)
{
    return true;
}

bool action_Second(const GActionCall&)
{
    return false;
}

TEST(ActionRegistry, AKeywordRegisteredAgainTakesASecondSlotAndTheFirstIsFound)
{
    GTweakVSL registry;
    registry.RegisterAction("IF_MY", action_First);
    registry.RegisterAction("if_my", action_Second);
    const std::span<const GVSLCommand> slots = registry.GetCommands();
    // Both spellings have home slot 166, so the second finds it taken and moves on to 167. A
    // lookup also starts at 166 and stops at the first match.
    EXPECT_EQ(slots[166].handler, action_First);
    EXPECT_EQ(slots[167].handler, action_Second);
    EXPECT_EQ(registry.GetCommand("If_My"), &slots[166]);
}

TEST(ActionRegistry, AFullTableDropsTheKeyword)
{
    GTweakVSL registry;
    std::vector<std::string> names;
    // The names are complete before the first c_str() is taken, since a growing vector moves its
    // strings and would invalidate the pointers.
    for (int32_t i = 0; i < GTweakVSL::kMaxCommands; ++i)
        names.push_back("K" + std::to_string(i));
    for (const std::string& name : names)
        registry.RegisterAction(name.c_str(), action_First);
    registry.RegisterAction("LAST", action_Second);
    // With no empty slot left to end the search, the lookup must still come back with null.
    EXPECT_EQ(registry.GetCommand("LAST"), nullptr);
    EXPECT_NE(registry.GetCommand("K2047"), nullptr);
}

// Four frames take eight passes, hence eight dots in a trace. The key at frame 2 fires in pass 4,
// which brings the clock to 2.0; with a window of 2 it fires at 2.0, 2.5 and 3.0. Keys are met in
// list order, so one at frame 1 listed behind one at frame 3 is lost.
TEST(Timelines, KeysFireInTheirWindows)
{
    // One dot a pass, each of half a frame.
    const struct {
        const char* name;
        std::vector<Cue> cues;
        const char* trace;
    } cases[] = {
        {"once", {{0, 1, Mark("a")}, {2, 1, Mark("b")}}, "a...b....."},
        {"window", {{2, 2, Mark("w")}}, "...w.w.w..."},
        {"noWindow", {{0, 0, Mark("a")}, {2, 0, Mark("b")}}, "........"},
        {"outOfOrder", {{3, 1, Mark("b")}, {1, 1, Mark("lost")}}, ".....b..."},
        {"atTheEnd", {{4, 1, Mark("e")}, {5, 1, Mark("never")}}, ".......e."},
    };
    Scene scene("World_Test");
    for (const auto& c : cases)
        scene.Graph(c.name, TimelineOf(4, c.cues));
    ProbedScene game(scene);

    for (const auto& c : cases) {
        EXPECT_TRUE(game.Execute(c.name));
        // Twenty passes are more than the eight needed, so a timeline that failed to end can't
        // hang the test.
        for (int pass = 0; pass < 20 && g_actionRegistry.GetActiveTimeLineCount() > 0; ++pass) {
            game.Step(kHalfFrame);
            g_trace += '.';
        }
        EXPECT_EQ(TakeTrace(), c.trace) << c.name;
    }

    game.Execute("once");
    game.Execute("noWindow");
    // Two seconds are 60 frames. The step strides over frame 2, which sets off even the key
    // without a window, while the one at frame 0, where the clock starts, stays silent.
    game.Step(2.0f);
    EXPECT_EQ(TakeTrace(), "abb");
}

TEST(Timelines, AStartIsRefusedWhenExclusiveOrWhenAllAreRunning)
{
    Scene scene("World_Test");
    scene.Graph("exclusive", TimelineOf(10, {}, Block::kExclusiveTimeline));
    scene.Graph("plain", TimelineOf(10, {}));
    ProbedScene game(scene);
    GObject& a = game.Add("a");
    GObject& b = game.Add("b");

    EXPECT_TRUE(game.Execute("exclusive", &a));
    // Exclusiveness goes by MY: another OTHER doesn't admit a second run, but another MY does.
    EXPECT_FALSE(game.Execute("exclusive", &a, &b));
    EXPECT_TRUE(game.Execute("exclusive", &b));
    // Two are running by now, and 126 more make 128. No step is taken, so none ends in between.
    for (int running = 2; running < 128; ++running)
        ASSERT_TRUE(game.Execute("plain", &a));
    EXPECT_FALSE(game.Execute("plain", &a));
}

TEST(Timelines, APauseAdvancesOnlyThoseUnderItsObjectAndRemovedObjectsReadAsNull)
{
    Scene scene("World_Test");
    scene.Add("menu").Add("item");
    scene.Add("stage");
    scene.Add("doomed");
    scene.Graph("who", TimelineOf(1, {{0, 1, Who()}}));
    ProbedScene game(scene);
    GSceneRoot& spawnable = *g_pSpawnableRoot;
    GObject& spark = *spawnable.CreateNewObject("spark", GSlotLists::Keep);
    spark.AddParent(*spawnable.GetObj("spawns"));
    for (const char* my : {"menu", "item", "stage", "doomed"})
        game.Execute("who", &game.Obj(my), &game.Obj("doomed"));
    game.Execute("who", &spark, &spark);
    g_pWorldRoot->RemoveObject(&game.Obj("doomed"), GOrphans::Remove, GSlotLists::Release);
    // As a child of menu, heir would show up in the paused update if a timeline of doomed took it
    // for its own object.
    game.Add("heir", {}, &game.Obj("menu"));
    // A spawned object's slot is taken again at once, by an object that the timeline must not reach.
    spawnable.RemoveObject(&spark, GOrphans::Remove, GSlotLists::Keep);
    ASSERT_EQ(spawnable.CreateNewObject("successor", GSlotLists::Keep), &spark);

    g_actionRegistry.Update(1.0f, &game.Obj("menu"));
    EXPECT_EQ(TakeTrace(), "(menu,-)(item,-)");
    // The timelines held back now run, and a removed MY or OTHER doesn't cancel their keys.
    g_actionRegistry.Update(1.0f);
    EXPECT_EQ(TakeTrace(), "(stage,-)(-,-)(-,-)");
}

TEST(Timelines, KeysMayStartAndDropTimelines)
{
    Scene scene("World_Test");
    scene.Graph("again", TimelineOf(0, {{0, 1, Mark("a")}, {0, 1, Call("again")}}));
    scene.Graph("skip", TimelineOf(9, {{0, 1, Unchecked("DROP_TIMELINES")}, {0, 1, Mark("late")}}));
    ProbedScene game(scene);

    game.Execute("again");
    // A timeline started by a key waits for the next pass. Otherwise this one, restarting itself
    // at frame 0, would never let the first pass end.
    game.Step(kHalfFrame, 3);
    EXPECT_EQ(TakeTrace(), "aaa");

    // The drop takes the timeline that is firing, with its key still to come, as well as the
    // waiting runs of "again".
    game.Execute("skip");
    game.Execute("again");
    game.Step(kHalfFrame, 2);
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(g_actionRegistry.GetActiveTimeLineCount(), 0);
}

}  // namespace
