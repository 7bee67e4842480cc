/*
 * Asks the script conditions about attributes and objects, and runs the actions for pausing,
 * shutting down and rebinding scripts. ExpectAnswers turns each question into a script of its own,
 * so the result of Execute is the answer to that question alone. The same two objects serve as MY
 * and OTHER, or both roles stay empty. The tests of pausing and behaviors instead look at global
 * state and at the trace their scripts leave.
 */
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;
using namespace probes;

// The position of each name is the mode number the conditions take. Numbers outside the range,
// such as 5, make a comparison false.
enum { kEqual, kLess, kGreater, kAtMost, kAtLeast };

struct Question {
    Statement condition;
    bool answer;
};

/// Asks each question with "me" as MY and "you" as OTHER, or with neither.
void ExpectAnswers(bool withObjects, const std::vector<Question>& questions)
{
    Scene scene("World_Test");
    scene.Add("me").At(2.5f, 0, 0).Var("f", 2.5f).Var("i", -1).Set("subObj", "x").Set("rotObj", ObjectNamed("you"));
    scene.Add("you").At(0, 0).Var("f", -4.0f).Var("i", 7).Set("objID", 3).AttachedTo("me");
    // The index in the script's name ties it to its question when the answers are collected below.
    for (size_t index = 0; index < questions.size(); ++index)
        scene.Script("q" + std::to_string(index), {questions[index].condition});
    ProbedScene game(scene);

    GObject* my = withObjects ? &game.Obj("me") : nullptr;
    GObject* other = withObjects ? &game.Obj("you") : nullptr;
    for (size_t index = 0; index < questions.size(); ++index) {
        EXPECT_EQ(game.Execute("q" + std::to_string(index), my, other), questions[index].answer)
            << index << ": " << questions[index].condition.action.keyword;
    }
}

Statement IfMy(const char* attribute, int32_t mode, const Value& comparand)
{
    return Unchecked("IF_MY", My(attribute), mode, comparand);
}

TEST(ConditionActions, NumbersCompareAsTheTypeOfTheAttribute)
{
    // IF_MY reads from MY whatever object its parameter names, so asking about the "i" of "you"
    // still finds -1 and not 7. Between two attributes the values themselves are compared, so "tx"
    // equals "f" at 2.5. A text attribute has no comparison, not even with equal text.
    std::vector<Question> questions = {
        {IfMy("f", kGreater, 3), true},  // the bits of 3 are a tiny float
        {IfMy("i", kLess, 0), true},
        {IfMy("objActv", kEqual, true), true},
        {IfMy("f", 5, 2.5f), false},
        {IfMy("missing", kEqual, 0), false},
        {IfMy("subObj", kEqual, "x"), false},
        {IfMy("i", kLess, "x"), false},
        {IfMy("i", kLess, kMe), true},  // the roles are the numbers 0, 1 and 2
        {IfMy("objActv", kEqual, kMe), true},
        {IfMy("objID", kEqual, kNobody), true},
        {IfMy("i", kLess, ObjectNamed("you")), false},
        {Unchecked("IF_MY", My("i"), kLess), false},
        {IfMy("tx", kEqual, My("f")), true},
        {IfMy("f", kGreater, Of("you", "f")), true},
        {IfMy("i", kLess, My("missing")), false},
        {IfMy("i", kEqual, Of("Elsewhere:thing", "i")), true},
        {Unchecked("IF_MY", Of("you", "i"), kEqual, -1), true},
        {Other("objID") == 3, true},
        {Other("i") > My("i"), true},
        {Of("you", "f") < -3.0f, true},
        {Of("you", "i") == My("i"), false},
        {Unchecked("IF_OBJECT", My("i"), kEqual, -1), false},
    };
    // The expected answers for "f", which is 2.5, in the order of the modes. Against 2.0 only
    // kGreater and kAtLeast hold, at positions 2 and 4.
    const struct {
        float comparand;
        bool byMode[5];
    } orders[] = {{2.0f, {0, 0, 1, 0, 1}}, {2.5f, {1, 0, 0, 1, 1}}, {3.0f, {0, 1, 0, 1, 0}}};
    for (const auto& order : orders) {
        for (int32_t mode = kEqual; mode <= kAtLeast; ++mode)
            questions.push_back({IfMy("f", mode, order.comparand), order.byMode[mode]});
    }
    ExpectAnswers(true, questions);
}

TEST(ConditionActions, ObjectsAreAskedWhoAndWhatTheyAre)
{
    // A number compared with an object attribute is taken as a role, so 2 means OTHER, which
    // "rotObj" holds. A number that is no role, such as 77, does not even match an empty
    // "objPrnt", although kNobody does. Mode kLess is still true for the very same object, so it
    // does not order objects.
    const std::vector<Question> questions = {
        {IfMy("rotObj", kLess, kOther), true},
        {IfMy("rotObj", kEqual, 2), true},
        {IfMy("rotObj", kEqual, kMe), false},
        {IfMy("rotObj", 5, kOther), false},
        {IfMy("objPrnt", kEqual, kNobody), true},
        {IfMy("objPrnt", kEqual, 77), false},
        {IfMy("rotObj", kEqual, Of("me", "rotObj")), true},
        {IfMy("rotObj", kEqual, Of("you", "objPrnt")), false},
        {Ask("AM_I", 0), true},
        {Ask("AM_I", 20), false},
        {Ask("AM_I", INT32_MAX), false},
        {Ask("IS_OTHER", 20), true},
        {Ask("IS_OTHER", 0), false},
        {Ask("IS_OBJECT", ObjectNamed("you"), 20), true},
        {Ask("IS_OBJECT", kNobody, 0), false},
        {Ask("COMPARE_OBJECTS", kMe, ObjectNamed("me")), true},
        {Ask("COMPARE_OBJECTS", kMe, kOther), false},
        {Ask("IF_SPAWNED_OBJECT", kMe), false},
        {Ask("IF_SPAWNED_OBJECT", ObjectNamed("Spawnable:spawns")), true},
    };
    ExpectAnswers(true, questions);
}

TEST(ConditionActions, AnObjectHeldInTheAttributeItselfHasNoComparison)
{
    Scene scene("World_Test");
    scene.Add("me");
    scene.Add("you");
    scene.Script("byRole", {IfMy("held", kEqual, kOther)});
    scene.Script("byName", {IfMy("held", kAtMost, ObjectNamed("you"))});
    ProbedScene game(scene);
    GObject& me = game.Obj("me");
    GObject& you = game.Obj("you");
    // The object sits in the attribute's own value, whereas "rotObj" in the test above can be
    // compared. The assertion matters because a missing attribute would also answer false, and the
    // checks below would then pass without testing anything.
    ASSERT_TRUE(me.RegisterAttribute("held", nullptr, GVariant::Object(&you)));

    EXPECT_FALSE(game.Execute("byRole", &me, &you));
    EXPECT_FALSE(game.Execute("byName", &me, &you));
}

TEST(ConditionActions, QuestionsAboutAMissingMyAreTrueAndAllOthersFalse)
{
    // Without a MY the answer is true before the attribute or the mode is looked at, so neither
    // "missing" nor mode 9 matters. COMPARE_OBJECTS is true here because both roles are empty and
    // therefore equal.
    const std::vector<Question> questions = {
        {IfMy("missing", 9, 0), true},
        {Ask("AM_I", 5), true},
        {Other("objActv") == true, false},
        {Of("me", "i") == My("i"), false},
        {Ask("IS_OTHER", 20), false},
        {Ask("IF_SPAWNED_OBJECT", kMe), false},
        {Ask("COMPARE_OBJECTS", kMe, kOther), true},
    };
    ExpectAnswers(false, questions);
}

TEST(GameStateActions, PauseResumeAndShutDown)
{
    Scene scene("World_Test");
    scene.Script("pauseMe", {Do("PAUSE_GAME", kMe)}).Script("pauseOther", {Do("PAUSE_GAME", kOther)});
    // These scripts are named after their keyword, so Execute can be given the keyword itself.
    for (const char* keyword : {"RESUME_GAME", "IS_PAUSED", "IS_SYS_UI", "SHUTDOWN"})
        scene.Script(keyword, {Do(keyword)});
    ProbedScene game(scene);
    GObject* menu = &game.Add("menu");

    game.Execute("pauseMe", menu);
    EXPECT_TRUE(game.Execute("IS_PAUSED"));
    EXPECT_FALSE(game.Execute("IS_SYS_UI"));
    game.Execute("RESUME_GAME");
    EXPECT_FALSE(game.Execute("IS_PAUSED"));
    // Resuming clears the pause but keeps the object that was exempt from it.
    EXPECT_EQ(g_pPaused_Exception, menu);
    // MY and OTHER are both the menu here, yet pausing with kOther leaves no exempt object, unlike
    // kMe above.
    game.Execute("pauseOther", menu, menu);
    EXPECT_TRUE(g_bPaused);
    EXPECT_EQ(g_pPaused_Exception, nullptr);

    game.Execute("SHUTDOWN");
    EXPECT_TRUE(g_App->quit);
}

TEST(BehaviorActions, RunAndRebindScripts)
{
    Scene scene("World_Test");
    scene.Add("me").On("onUnld", "first");
    scene.Add("you");
    scene.Script("first", {Who(), Mark("1", false)}).Script("second", {Mark("2", false)});
    // The name is in capitals while the object binds "onUnld", so the lookup has to ignore case.
    const Statement run = CallBehavior("ONUNLD");
    scene.Script("test", {All({
                             run,
                             Unchecked("SET_BEHAVIOR", kOther, "onUnld", ScriptNamed("second")),
                             Unchecked("SET_BEHAVIOR", kMe, "missing", ScriptNamed("first")),
                             run,
                             Do("SET_BEHAVIOR", ObjectNamed("me"), "onUnld", ScriptNamed("")),
                             run,
                             CallBehavior("missing"),
                             Call(""),
                             Call("first"),
                         })});
    ProbedScene game(scene);

    EXPECT_TRUE(game.Execute("test", &game.Obj("me"), &game.Obj("you")));
    // The first run leaves "(me,you)1". The rebinding given kOther takes effect on "me", so the
    // second run leaves "2". Binding the empty name silences the third run, and the missing
    // behavior and the empty script add nothing. The direct call of "first" leaves the final
    // "(me,you)1".
    EXPECT_EQ(TakeTrace(), "(me,you)12(me,you)1");
    EXPECT_TRUE(game.Execute("test"));
    // Without objects there are no behaviors to run or rebind, so only the direct call leaves a
    // mark.
    EXPECT_EQ(TakeTrace(), "(-,-)1");
}

}  // namespace
