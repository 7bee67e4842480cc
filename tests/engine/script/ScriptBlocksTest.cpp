/*
 * Checks how a script walks its graph of blocks: which exit a block takes, what answer comes back,
 * and what happens when objects vanish or the walk doesn't end. The helpers build graphs by hand
 * where a test needs links or flags of its own; the remaining scripts are written with the
 * statements of disc::scene. A ProbedScene loads them, Execute runs one by name with an optional
 * MY and OTHER, and the probes leave a trace of the blocks reached. Links are indices into the
 * graph's block list, so the order of the blocks matters.
 */
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;
using namespace probes;

constexpr int32_t kNone = Block::kNoLink;

// Link 0 is the exit taken when the actions answer true, link 1 the one for false. Without a link
// for its result, the block's own result is the answer.
Block Actions(const Code& actions, uint32_t flags = 0, std::vector<int32_t> links = {})
{
    Block block{.flags = flags, .links = std::move(links)};
    for (const Statement& statement : actions)
        block.actions.push_back(statement.action);
    return block;
}

Block Junction(Block::Kind kind, std::vector<int32_t> links, uint32_t flags = 0)
{
    return {.kind = kind, .flags = flags, .links = std::move(links)};
}

/// Entered at its first block.
ScriptGraph Entered(std::vector<Block> blocks)
{
    blocks.front().entry = true;
    return {std::move(blocks)};
}

TEST(ScriptBlocks, EachKindOfBlockRunsAndAnswers)
{
    using enum Block::Kind;
    // The using enum above brings the names of Block::Kind into this scope; the leading :: reaches
    // the helper function whatever they hide.
    const Block yes = ::Actions({Mark("Y")});
    const Block no = ::Actions({Mark("N", false)});
    const auto entry = [](Block block) { return block.entry = true, block; };
    // Entries and splitter links are run one and all, and one true among them makes the answer
    // true: "allEntries" gives NYN and true. A block with an exit passes on the answer from there,
    // so "andPasses" succeeds itself but answers false through N. Unknown keywords count as
    // absent: a list of nothing else acts like an empty one, true for "and", false for "or". In
    // "anyNonZero", 256 must count as true although its low byte is zero.
    const struct {
        const char* name;
        ScriptGraph graph;
        const char* trace;
        bool answer;
    } cases[] = {
        {"empty", {}, "", false},
        {"noEntry", {{yes}}, "", false},
        {"allEntries", {{entry(no), entry(yes), entry(no)}}, "NYN", true},
        {"andStops", Entered({::Actions({Mark("a"), Mark("b", false), Mark("c")}, 0, {1, 2}), yes, no}), "abN", false},
        {"andPasses", Entered({::Actions({Mark("a"), Mark("b")}, 0, {2, 1}), yes, no}), "abN", false},
        {"orStops", Entered({::Actions({Mark("a", false), Mark("b"), Mark("c")}, Block::kAnyAction)}), "ab", true},
        {"orFails", Entered({::Actions({Mark("a", false)}, Block::kAnyAction, {kNone, 1}), yes}), "aY", true},
        {"emptyAnd", Entered({::Actions({})}), "", true},
        {"emptyOr", Entered({::Actions({}, Block::kAnyAction)}), "", false},
        {"anyNonZero", Entered({::Actions({Unchecked("mark", "a", -1), Unchecked("Mark", "b", 256)})}), "ab", true},
        {"unknownInAnd", Entered({::Actions({Unchecked("NO_SUCH", 1), Unchecked(""), Mark("a")})}), "a", true},
        {"unknownInOr", Entered({::Actions({Unchecked("NO_SUCH")}, Block::kAnyAction)}), "", false},
        {"name", Entered({Junction(Name, {1}), yes}), "Y", true},
        {"looseName", Entered({Junction(Name, {kNone})}), "", false},
        {"splitter", Entered({Junction(Splitter, {1, kNone, 2}), yes, no}), "YN", true},
        {"looseSplitter", Entered({Junction(Splitter, {kNone, 1}), no}), "N", false},
        {"loopAnswer", Entered({Junction(Loop, {1, 2}), yes, no}), "N", false},
        {"looseLoop", Entered({Junction(Loop, {})}), "", true},
    };
    Scene scene("World_Test");
    for (const auto& c : cases)
        scene.Graph(c.name, c.graph);
    ProbedScene game(scene);

    for (const auto& c : cases) {
        EXPECT_EQ(game.Execute(c.name), c.answer) << c.name;
        EXPECT_EQ(TakeTrace(), c.trace) << c.name;
    }
}

// The first two blocks link back to themselves through the exit that disarms them. Each writes
// once, so the disarming has to come before the exit is followed. "stays" answers true but disarms
// on false, and therefore runs both times.
TEST(ScriptBlocks, ABlockDisarmsOnlyThroughItsChosenExit)
{
    Scene scene("World_Test");
    scene.Graph("onTrue", Entered({Actions({Mark("t")}, Block::kDisarmWhenTrue, {0})}));
    scene.Graph("onFalse", Entered({Actions({Mark("f", false)}, Block::kDisarmWhenFalse, {kNone, 0})}));
    scene.Graph("stays", Entered({Actions({Mark("s")}, Block::kDisarmWhenFalse)}));
    ProbedScene game(scene);

    for (const char* script : {"onTrue", "onFalse", "stays", "onTrue", "onFalse", "stays"})
        game.Execute(script);
    EXPECT_EQ(TakeTrace(), "tfss");

    // Loading the scene again arms its blocks anew.
    game.LoadUnchecked(scene);
    game.Execute("onTrue");
    EXPECT_EQ(TakeTrace(), "t");
}

TEST(ScriptBlocks, ALoopVisitsWhatItsSubjectCarriesOrItsCarrier)
{
    Scene scene("World_Test");
    Object& bus = scene.Add("bus");
    bus.Add("a");
    bus.Add("gone").AttachedTo("car");
    bus.Add("b");
    scene.Add("car");
    scene.Add("guest").AttachedTo("bus");
    scene.Script("myChildren", {ForEachChild(kMe, {Who()})});
    scene.Script("otherChildren", {ForEachChild(kOther, {Who()})});
    scene.Script("myParent", {ForParent(kMe, {Who()})});
    // The same block is both the loop's body and its exit. With the four low flags set, just the
    // children of MY are visited, and the last entry of the trace is the exit, run with MY back at
    // car.
    scene.Graph("allFlags", Entered({Junction(Block::Kind::Loop, {1, 1}, 0xf), Actions({Who()})}));
    ProbedScene game(scene);
    const auto trace = [&](const char* script, GObject* my, GObject* other) {
        game.Execute(script, my, other);
        return TakeTrace();
    };

    GObject* car = &game.Obj("car");
    // Attachment decides, not where an object was added: "gone" now belongs to car, and guest to
    // bus. The visited object stands in for the loop's subject, here MY, while OTHER stays as it
    // was.
    EXPECT_EQ(trace("myChildren", &game.Obj("bus"), car), "(a,car)(b,car)(guest,car)");
    EXPECT_EQ(trace("otherChildren", nullptr, car), "(-,gone)");
    EXPECT_EQ(trace("myChildren", nullptr, car), "");
    EXPECT_EQ(trace("myParent", &game.Obj("guest"), nullptr), "(bus,-)");
    EXPECT_EQ(trace("myParent", g_pWorldRoot->GetRootObject(), nullptr), "");
    EXPECT_EQ(trace("allFlags", car, &game.Obj("bus")), "(gone,bus)(car,bus)");
}

TEST(ScriptBlocks, ObjectsMayBeRemovedInMidRun)
{
    Scene scene("World_Test");
    Object& bus = scene.Add("bus");
    for (const char* name : {"a", "b", "c"})
        bus.Add(name);
    // The removal during the visit to "a" takes away the very next child, so the loop can't rely
    // on a successor noted beforehand. At "c" the name finds nobody, and REMOVE does nothing.
    scene.Script("sibling", {ForEachChild(kMe, {Who(), Remove(ObjectNamed("b"))})});
    scene.Script("subject", {ForEachChild(kMe, {Who(), Remove(kOther), Who()}), Who()});
    scene.Script("named", {Ask("COMPARE_OBJECTS", ObjectNamed("b"), kNobody)});
    scene.Script("reference", {My("objID") == Of("b", "objID")});
    ProbedScene game(scene);

    game.Execute("sibling", &game.Obj("bus"));
    EXPECT_EQ(TakeTrace(), "(a,-)(c,-)");

    // Neither the slot's next object nor MY takes the place of the one that the script named.
    GObject& heir = game.Add("heir");
    EXPECT_TRUE(game.Execute("named"));
    // If the lost reference fell back to MY, heir's objID would be compared with itself and the
    // answer would be true.
    EXPECT_FALSE(game.Execute("reference", &heir));

    // Bus is MY and OTHER at once and goes with its children during the first visit. The rest of
    // the body and the statement after the loop still run, with both read as null.
    game.Execute("subject", &game.Obj("bus"), &game.Obj("bus"));
    EXPECT_EQ(TakeTrace(), "(a,bus)(-,-)(-,-)");
}

TEST(ScriptBlocks, AnEndlessRunIsStoppedAndReportedOnce)
{
    // Without a cycle, but with 2^60 ways through it.
    std::vector<Block> doubling;
    // Block n links twice to block n + 1, so the ways double at each of the 60 splitters. Looking
    // for cycles alone wouldn't catch this; the work done has to be limited.
    for (int32_t block = 1; block <= 60; ++block)
        doubling.push_back(Junction(Block::Kind::Splitter, {block, block}));
    doubling.push_back(Actions({}));

    Scene scene("World_Test");
    scene.Graph("cycle", Entered({Junction(Block::Kind::Splitter, {0, 0})}));
    scene.Graph("doubling", Entered(doubling));
    scene.Graph("event", Entered({Actions({Call("event"), Mark("after")})}));
    scene.Add("counter").Var("n", 0);
    // A block may lead back to itself as long as it ends: 200 rounds have to fit within the limit.
    scene.Graph("count", Entered({Actions({Add(My("n"), 1), My("n") < 200}, 0, {0})}));
    ProbedScene game(scene);

    for (const std::string script : {"cycle", "doubling", "event"}) {
        testing::internal::CaptureStderr();
        game.Execute(script);
        // The second run must be stopped as well, but without another line in the report.
        game.Execute(script);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("World_Test:" + script + " runs without end"), report.npos) << report;
        EXPECT_EQ(std::ranges::count(report, '\n'), 1);
    }
    // Stopping ends the callers too, or "event" would go on to its "after" while unwinding.
    EXPECT_EQ(TakeTrace(), "");

    game.Execute("count", &game.Obj("counter"));
    EXPECT_EQ(game.Int("counter", "n"), 200);
}

}  // namespace
