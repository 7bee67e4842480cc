// What the writer's structured code and its tables mean to the engine.

#include "disc/formats/scene/Vocabulary.h"
#include "engine/core/GDataSetPool.h"
#include "engine/script/GTweakVSL.h"
#include "tests/support/engine/TestScene.h"

#include <gmock/gmock.h>

namespace {

using namespace disc::scene;

TEST(SceneInEngine, ConditionsBranchAndAnswerAsTheyRead)
{
    // The comparison builds a Statement to be run by the engine later; it is not evaluated here.
    const Statement a = My("a") == true;
    const Statement b = My("b") == true;
    const Statement c = My("c") == true;
    const struct {
        Statement condition;
        // The character at position 4a + 2b + c is the expected answer. For a and not b, or
        // neither a nor c, position 5 means a = 1, b = 0, c = 1, and the answer is 1.
        const char* truths;  // for a, b and c counting from 000 to 111
    } cases[] = {
        {All({a, b, c}), "00000001"},
        {Any({a, b, c}), "01111111"},
        {Not(a), "11110000"},
        {Any({All({a, Not(b)}), Not(Any({a, c}))}), "10101100"},
        {All({Any({a, b}), Not(Not(c))}), "00010101"},
        {My("a") != My("b"), "00111100"},
        {My("a") < My("b"), "00110000"},
        {My("a") <= My("b"), "11110011"},
        {My("a") > My("b"), "00001100"},
    };
    TestScene game;
    for (const auto& each : cases) {
        Scene scene("World_Test");
        scene.Add("o").Var("a", false).Var("b", false).Var("c", false).Var("taken", 0);
        // The same condition is tried in two roles: "ask" takes its value as the script's answer,
        // while "branch" uses it to choose an arm of an If.
        scene.Script("ask", {each.condition});
        // Both arms write `taken`, so a value left by the previous round cannot pass for the
        // result of this one.
        scene.Script("branch", {If(each.condition, {Set(My("taken"), 1)}).Else({Set(My("taken"), 0)})});
        game.Load(scene);

        GObject& o = game.Obj("o");
        std::string answers;
        std::string branches;
        for (int bits = 0; bits < 8; ++bits) {
            // No mask is needed here, because `bits` stays below 8 and the shift leaves 0 or 1.
            o.SetAttrib("a", bits >> 2);
            o.SetAttrib("b", bits >> 1 & 1);
            o.SetAttrib("c", bits & 1);
            answers += game.Execute("ask", &o) ? '1' : '0';
            game.Execute("branch", &o);
            branches += std::to_string(game.Int("o", "taken"));
        }
        EXPECT_EQ(answers, each.truths);
        EXPECT_EQ(branches, each.truths);
    }
}

TEST(SceneInEngine, ListsLoopsAndTimelinesRunAsTheyRead)
{
    Scene scene("World_Test");
    Object& o = scene.Add("o").Var("once", 0).Var("n", 0).Var("starts", 0).Var("during", 0).Var("late", 0);
    // Inside the loop, My means the object being visited: the 5 goes to the parent's `n`, not to
    // that of "x".
    o.Add("x").Var("n", 0).On("onLoad", {ForParent(kMe, {Add(My("n"), 5)})});
    o.Add("y").Var("n", 0);
    o.On("onLoad", {ForEachChild(kMe, {Add(My("n"), 1)})});
    // The timeline lists the moment 1 before the moment 0, to show that the times decide and not
    // the order of writing.
    o.On("always", {
                       Once({Ask("IS_PAUSED"), Add(My("once"), 1)}),
                       Timeline({
                                    At(1, {Add(My("late"), 1)}),
                                    At(0, {Add(My("starts"), 1)}),
                                    During(0.5f, 1, {Add(My("during"), 1)}),
                                })
                           .Lasting(2)
                           .Exclusive(),
                   });
    TestScene game(scene);
    EXPECT_EQ(game.Int("o", "n"), 5);
    EXPECT_EQ(game.Int("y", "n"), 1);

    // Seven steps of 0.125 make 0.875 seconds, so the action at 1 second is not yet due.
    game.Step(0.125f, 7);
    EXPECT_EQ(game.Int("o", "late"), 0);
    // Sixteen steps now make 2 seconds, the length of the timeline.
    game.Step(0.125f, 9);
    EXPECT_EQ(game.Int("o", "once"), 1);
    EXPECT_EQ(game.Int("o", "late"), 1);
    // The window includes both of its ends: 0.5, 0.625, 0.75, 0.875 and 1.
    EXPECT_EQ(game.Int("o", "during"), 5);
    EXPECT_EQ(game.Int("o", "starts"), 1);
    // One step beyond the 2 seconds starts the timeline over, so its action at 0 runs a second
    // time.
    game.Step(0.125f);
    EXPECT_EQ(game.Int("o", "starts"), 2);
}

TEST(SceneInEngine, MisusedAttributesAndBehavioursAreFound)
{
    Scene scene("World_Test");
    // `ty` is the one correct entry among these. The 32 characters for `subObj` are one more than
    // it can hold.
    scene.Add("o").With("Transform", {{"tx", 1}, {"tw", 1.0f}, {"ty", 1.0f}, {"subObj", std::string(32, 'x')}});
    // The first assignment has the wrong type. The second is accepted, although `tz` belongs to a
    // shared set: a script may name it through "twin", which the sequence below may not.
    scene.On("onHit", {Set(Of("o", "objID"), 1.0f), Set(Of("twin", "tz"), 1.0f)});
    // "twin" uses the Transform of "o", so giving it a `tz` of its own is reported, while its
    // `rotObj` is not.
    scene.Add("twin").Sharing("Transform", "o").Set("tz", 1.0f).Set("rotObj", ObjectNamed("o"));
    scene.Sequence("lift", {Track(Of("twin", "ty"), {{0, 1.0f}})});
    TestScene game;
    game.LoadUnchecked(scene);
    // ElementsAre also fixes the order: objects first, then the sequence, the script and the
    // unknown behaviour.
    EXPECT_THAT(
        FindMisuses(scene),
        testing::ElementsAre(R"(object "o": World_Test:o.tx is a float, not an integer)",
                             R"(object "o": World_Test:o.tw is no attribute)",
                             R"(object "o": World_Test:o.subObj holds only 31 characters)",
                             R"(object "twin": World_Test:twin.tz is shared too late for this: name the set's owner)",
                             R"(sequence "lift": World_Test:twin.ty is shared too late for this: name the set's owner)",
                             R"(script "World_Test.onHit": World_Test:o.objID is an integer, not a float)",
                             R"(object "World_Test": World_Test:World_Test.onHit is no behaviour)"));
}

TEST(SceneInEngine, TheVocabularyHasEveryTypeAndKeywordOfTheEngine)
{
    const TestEngine engine;
    // Goes through the ids rather than the vocabulary, so a type that the engine registers and the
    // vocabulary lacks is found. Ids without a registered set are skipped.
    for (int32_t id = 0; id < GSceneRoot::kMaxTypes; ++id) {
        if (const SRegistered_Set* registered = g_pWorldRoot->GetRegisteredSet(GSetType{id})) {
            const SetType* type = FindSetType(registered->setName);
            // An ASSERT, because the next lines read through `type`.
            ASSERT_NE(type, nullptr) << registered->setName;
            EXPECT_EQ(type->id, id);
            // A type is marked as reading a block exactly when the engine has a handler for its
            // custom tag.
            EXPECT_EQ(type->readsBlock, registered->callbacks->HandleCustomTag != nullptr) << type->name;
        }
    }
    for (const GVSLCommand& command : g_actionRegistry.GetCommands()) {
        // Entries without a name are passed over before FindKeyword is called.
        EXPECT_TRUE(!command.name || FindKeyword(command.name)) << command.name;
    }
}

}  // namespace
