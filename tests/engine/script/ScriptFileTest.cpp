// The bodies of scripts and sequences, laid out by hand.

#include "engine/script/GScript.h"
#include "engine/script/GSequence.h"
#include "engine/script/ScriptBlocks.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ByteReader.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace probes;
using namespace std::string_literals;

// clang-format off
const std::string kScript =
    "demo\0\0\0\0"  "\0\0\0\1"  "\0\0\0\5"                          // name, entries, controls
    "Sxxx" "\0\0\0\1"  "\0\0\0\2"  "\0\0\0\1" "\0\0\0\2"            // 0, the entry: splits to 1 and 2
    "N\0\0\0" "\0\0\0\0"  "lbl\0"  "\0\0\0\7"  "\0\0\0\4"           // 1: names 4
    "F\0\0\0" "\0\0\0\0"  "\0\0\0\5"  "\xff\xff\xff\xff" "\0\0\0\3" // 2: no loop, continues at 3
    "T\0\0\0" "\0\0\0\0"  "\0\0\0\x09" "\0\0\0\1" "\0\0\0\0"        // 3: nine frames, one key
        "\0\0\0\6" "\0\0\0\1" "\0\0\0\4"                            //    at frame 6, to 4
    "B\0\0\0" "\0\0\0\0"  "\0\0\0\2" "\0\0\0\0"                     // 4: two action records
        "\xff\xff\xff\xff" "\xff\xff\xff\xff"
        "\0\0\0\0"
        "inspect\0" "\0\0\0\x0d"
        "A\0\0\0" "World:box\0\0\0" "eightchr\0\0\0\0"
        "B\0\0\0" "\0\0\0\1"
        "C\0\0\0" "\xff\x10\x20\x30"
        "E\0\0\0" "\0\0\0\3"
        "F\0\0\0" "\x3f\xc0\0\0"
        "I\0\0\0" "\xff\xff\xff\xfe"
        "O\0\0\0" "ME\0\0"
        "O\0\0\0" "OTHER\0\0\0"
        "O\0\0\0" "me\0\0"
        "O\0\0\0" "world:box\0\0\0"
        "Q\0\0\0" "World:SLIDE\0"
        "T\0\0\0"
        "S\0\0\0" "hi!\0"s;

// Numbers are big-endian words, and strings end in a zero and are padded to a multiple of four
// bytes. A key is four words: frame, type letter, value and a zero word. The s suffix keeps the
// embedded zeros, and the literals are split because a hex escape takes in each hex digit that
// follows: "\x0a" and "F" written as one would be a single escape.
const std::string kSequence =
    "seq\0"  "\0\0\0\3"  "\0\0\0\x14"                               // name, object channels, length
    "World:box\0\0\0"  "\0\0\0\2" "\0\0\0\0" "\0\0\0\x63"           // two attributes, from frame 0
        "eightchr\0\0\0\0" "\0\0\0\2" "\0\0\0\0"
            "\0\0\0\0"   "Fxxx"    "\0\0\0\0"     "\0\0\0\0"
            "\0\0\0\x0a" "F\0\0\0" "\x40\x80\0\0" "\0\0\0\0"        // 4.0 at frame 10
        "a\0\0\0" "\0\0\0\1" "\0\0\0\0"                             // which the box lacks
            "\0\0\0\0" "I\0\0\0" "\0\0\0\7" "\0\0\0\0"
    "World:lost\0\0"  "\0\0\0\1" "\0\0\0\0" "\0\0\0\0"
        "b\0\0\0" "\0\0\0\1" "\0\0\0\0"
            "\0\0\0\0" "E\0\0\0" "\0\0\0\2" "\0\0\0\0"
    "ME\0\0"  "\0\0\0\1" "\0\0\0\6" "\0\0\0\0"                      // from frame 6
        "c\0\0\0" "\0\0\0\1" "\0\0\0\0"
            "\0\0\0\0" "B\0\0\0" "\0\0\0\1" "\0\0\0\0"s;
// clang-format on

std::string Replaced(std::string body, const std::string& old, const std::string& with)
{
    // Changes the first occurrence only. The old text must occur, as replace() throws on npos. The
    // callers pass texts of equal length, which keeps what follows at its place; those holding
    // zeros need the s suffix, or they would end at the first zero.
    return body.replace(body.find(old), old.size(), with);
}

// Checks the thirteen parameters of the "inspect" record by index, in the order in which kScript
// lists them. It expects to be run with actor as MY and box as OTHER.
bool action_Inspect(const GActionCall& call)
{
    EXPECT_EQ(call.Target(0), TestScene::Obj("box").GetAttribute("eightchr"));
    EXPECT_TRUE(call.Bool(1));
    // The file holds ff 10 20 30; the first byte ends up as the lowest one.
    EXPECT_EQ(call.Color(2), 0x102030ffu);
    EXPECT_EQ(call.Int(3), 3);
    EXPECT_EQ(call.Float(4), 1.5f);
    EXPECT_EQ(call.Int(5), -2);
    EXPECT_EQ(NameOf(call.Object(6)) + NameOf(call.Object(7)), "actorbox");
    EXPECT_EQ(NameOf(call.Object(8)) + NameOf(call.Object(9)), "--") << "roles and scenes are spelt exactly";
    // Unlike the object's "world:box" above, the sequence's name is found in another case: SLIDE
    // for "slide".
    EXPECT_EQ(call.Sequence(10), g_pWorldRoot->GetSequence("slide"));
    EXPECT_EQ(call.Script(11), g_pWorldRoot->GetScript("demo"));

    // Parameters of the wrong kind, and missing ones.
    EXPECT_EQ(call.Object(3), nullptr);
    // A B parameter read as an object gives MY, whereas the E parameter before gave null.
    EXPECT_EQ(call.Object(1), call.My());
    EXPECT_EQ(call.Script(10), nullptr);
    EXPECT_EQ(call.Source(12), nullptr);
    EXPECT_STREQ(call.Text(0), "");
    // Index 12 holds a string and index 13 is past the end; both yield the default that the caller
    // passes.
    EXPECT_EQ(call.Int(12, 9), 9);
    EXPECT_EQ(call.Float(13, 0.25f), 0.25f);

    g_trace += call.Text(12);
    return true;
}

struct ScriptFile : testing::Test {
    ScriptFile()
    {
        g_actionRegistry.RegisterAction("INSPECT", action_Inspect);
        // The value -1 lies outside the 0 to 4 that kSequence animates, so a test can tell whether
        // the attribute was touched.
        box.RegisterAttribute("eightchr", nullptr, GVariant::Float(-1.0f));
        for (const char* name : {"a", "b", "c"})
            actor.RegisterAttribute(name, nullptr, GVariant::Int(0));
    }

    // Succeeds only if the loader also used up the whole body; bytes left over would mean that it
    // took the layout for a shorter one. Script parameters aren't resolved by the read: their
    // places are added to references for the caller to fill.
    bool ReadScript(const std::string& body)
    {
        ByteReader in(body.data(), body.size());
        return script.LoadFromFile_Bin(in, references) && in.Remaining() == 0;
    }

    bool ReadSequence(const std::string& body)
    {
        ByteReader in(body.data(), body.size());
        return sequence.LoadFromFile_Bin(in) && in.Remaining() == 0;
    }

    // Must stay the first member: the initializers below use the engine and g_pWorldRoot, and
    // members are initialized in the order of their declaration.
    TestEngine engine;
    GObject& box = engine.Add("box");
    GObject& actor = engine.Add("actor");
    GScript& script = *g_pWorldRoot->CreateScript("demo");
    GSequence& sequence = *g_pWorldRoot->CreateSequence("slide");
    std::vector<GScript**> references;
};

TEST_F(ScriptFile, AScriptHasEveryKindOfBlockAndParameter)
{
    ASSERT_TRUE(ReadScript(kScript));
    // The single T parameter. It stays without a script until the test fills it in, which
    // action_Inspect then checks.
    ASSERT_EQ(references.size(), 1u);
    *references[0] = &script;

    // The splitter reaches block 4 at once through the name block, which writes the first "hi!",
    // and starts the timeline by way of the loop block's exit.
    EXPECT_TRUE(script.ExecuteScript(&actor, &box));
    // 0.19 seconds are 5.7 frames, short of the key at frame 6; the next 0.02 bring the clock to
    // 6.3 and the key leads to block 4 again.
    engine.Step(0.19f);
    EXPECT_EQ(TakeTrace(), "hi!");
    engine.Step(0.02f);
    EXPECT_EQ(TakeTrace(), "hi!");

    // At 6.3 of nine frames the timeline is still running when its blocks are replaced, so the
    // read has to stop it.
    ASSERT_TRUE(ReadScript(kScript));
    EXPECT_EQ(g_actionRegistry.GetActiveTimeLineCount(), 0) << "the timeline of the blocks that were replaced";
}

// An unknown keyword still has a readable record and can be passed over when the script runs. An
// unknown type letter leaves the length of its value open, so the read can't go on.
TEST_F(ScriptFile, AnUnknownKeywordReadsWithoutAWordAndAnUnknownParameterIsReported)
{
    const struct {
        std::string body;
        bool read;
        const char* said;
    } cases[] = {
        {Replaced(kScript, "inspect", "mystery"), true, ""},
        {Replaced(kScript, "E\0\0\0"s, "Z\0\0\0"s), false, "Error: Unrecognized attrib type!!\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool read = ReadScript(c.body);
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
        // Taken only to end the capture; what went to stderr isn't compared.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, c.read);
    }
}

TEST_F(ScriptFile, AScriptWithoutBlocksTakesEightBytesAndAnswersFalse)
{
    ASSERT_TRUE(ReadScript("none\0\0\0\0"
                           "\0\0\0\0"
                           "\0\0\0\0"s));
    EXPECT_FALSE(script.ExecuteScript(&actor, &box));
}

// Compares addresses, so an equal value in another object's attribute doesn't pass. MY must not be
// null here.
bool action_Mine(const GActionCall& call)
{
    g_trace += call.Source(0) == call.My()->GetAttribute("objActv") ? "mine " : "not mine ";
    return true;
}

TEST_F(ScriptFile, AReferenceWithoutAnObjectIsToMy)
{
    // The second record names an object that the world lacks when the script is read, and its
    // reference goes to MY. That differs from an object removed after loading, whose reference
    // doesn't turn to MY.
    g_actionRegistry.RegisterAction("MINE", action_Mine);
    // clang-format off
    ASSERT_TRUE(ReadScript(
        "demo\0\0\0\0"  "\0\0\0\1"  "\0\0\0\1"
        "B\0\0\0" "\0\0\0\1"  "\0\0\0\2" "\0\0\0\0" "\xff\xff\xff\xff" "\xff\xff\xff\xff"
            "mine\0\0\0\0" "\0\0\0\1"  "A\0\0\0" "\0\0\0\0" "objActv\0"
            "mine\0\0\0\0" "\0\0\0\1"  "A\0\0\0" "World:nobody\0\0\0\0" "objActv\0"s));
    // clang-format on
    EXPECT_TRUE(script.ExecuteScript(&actor, &box));
    EXPECT_EQ(TakeTrace(), "mine mine ");
}

TEST(WrittenScript, AReferenceToMyNamesNoObject)
{
    disc::scene::Scene scene("World_Test");
    // The script is added to box but executed on actor, so the reference has to follow MY at run
    // time and not the object that holds the script.
    scene.Add("box").Script("mine", {disc::scene::Unchecked("MINE", disc::scene::My("objActv"))});
    scene.Add("actor");
    ProbedScene game;
    g_actionRegistry.RegisterAction("MINE", action_Mine);
    game.LoadUnchecked(scene);
    EXPECT_TRUE(game.Execute("mine", &game.Obj("actor")));
    EXPECT_EQ(TakeTrace(), "mine ");
}

TEST_F(ScriptFile, ADamagedScriptIsLeftEmpty)
{
    // In turn: an unknown block kind, an unknown parameter type, an attribute name of nine
    // characters, link 5 where the blocks end at 4, link -2 where only -1 means none, and a
    // parameter count made huge through its top byte.
    std::vector<std::string> bodies = {
        Replaced(kScript, "Sxxx", "Xxxx"),
        Replaced(kScript, "E\0\0\0"s, "Z\0\0\0"s),
        Replaced(kScript, "eightchr\0"s, "ninechars"),
        Replaced(kScript, "\7\0\0\0\4"s, "\7\0\0\0\5"s),
        Replaced(kScript, "\7\0\0\0\4"s, "\7\xff\xff\xff\xfe"s),
        Replaced(kScript, "inspect\0\0"s, "inspect\0\x7f"s),
    };
    // Each proper prefix of the body, the empty one included, so that the data runs out at every
    // possible byte.
    for (size_t length = 0; length < kScript.size(); ++length)
        bodies.push_back(kScript.substr(0, length));

    for (const std::string& body : bodies) {
        // The index tells which body failed: 0 to 5 are the edits above, and from 6 on the body is
        // the prefix of index - 6 bytes.
        EXPECT_FALSE(ReadScript(body)) << &body - bodies.data();
        EXPECT_FALSE(script.ExecuteScript(&actor, &box));
        // Bodies cut off inside the last string have already passed the T parameter. Its place
        // must be withdrawn again, or it would point into blocks that were given up.
        EXPECT_TRUE(references.empty());
    }
}

TEST_F(ScriptFile, AKeyCreatedWithSortingPutsTheKeysInOrderOfFrame)
{
    GTimeline_VSL timeline;
    // Room for four keys, which the fourth CreateKey below uses up.
    timeline.keys = {g_App->GetMainHeap(), 4};
    for (const int32_t frame : {6, 2, 9})
        ASSERT_TRUE(timeline.CreateKey(false, {.frame = frame}));
    EXPECT_EQ(timeline.keys[0].frame, 6) << "in the order they came";
    // Sorts the whole list, not just the new key. Of two keys at the same frame the earlier one
    // stays in front, so 6/0 comes before 6/1.
    ASSERT_TRUE(timeline.CreateKey(true, {.frame = 6, .window = 1}));
    EXPECT_FALSE(timeline.CreateKey(true, {.frame = 1})) << "the list is full";

    std::string keys;
    for (const SControlLink_Key& key : timeline.keys)
        keys += std::to_string(key.frame) + "/" + std::to_string(key.window) + " ";
    EXPECT_EQ(keys, "2/0 6/0 6/1 9/0 ");
}

TEST_F(ScriptFile, ChannelsThatFoundNothingAnimateTheObjectThatIsPlayedOn)
{
    ASSERT_TRUE(ReadSequence(kSequence));
    EXPECT_EQ(sequence.GetLength(), 20);

    // Frame 5 is halfway from 0.0 at frame 0 to 4.0 at frame 10, hence 2.0. Channel "a" goes to
    // actor because box has no such attribute, and "b" because "lost" doesn't exist.
    sequence.Apply(5.0f, &actor);
    EXPECT_EQ(box.GetAttributeVal_Float("eightchr"), 2.0f);
    EXPECT_EQ(actor.GetAttributeVal_Int("a"), 7);
    EXPECT_EQ(actor.GetAttributeVal_Int("b"), 2);
    EXPECT_EQ(actor.GetAttributeVal_Int("c"), 0);
    // The channel on ME begins at frame 6, and that frame is already part of it.
    sequence.Apply(6.0f, &actor);
    EXPECT_EQ(actor.GetAttributeVal_Int("c"), 1);
}

TEST_F(ScriptFile, ADamagedSequenceIsLeftEmpty)
{
    // A changed key type, an attribute name of nine characters, and a channel count whose top byte
    // makes it negative as a signed number. In the message below, an index from 3 on stands for
    // the prefix of index - 3 bytes.
    std::vector<std::string> bodies = {
        Replaced(kSequence, "Fxxx", "Cxxx"),
        Replaced(kSequence, "eightchr\0"s, "ninechars"),
        Replaced(kSequence, "seq\0\0"s, "seq\0\x80"s),
    };
    for (size_t length = 0; length < kSequence.size(); ++length)
        bodies.push_back(kSequence.substr(0, length));

    for (const std::string& body : bodies) {
        EXPECT_FALSE(ReadSequence(body)) << &body - bodies.data();
        // Applying must do nothing after a failed read. The constructor's -1 would be gone if
        // channels read before the damage had been kept.
        sequence.Apply(5.0f, &actor);
        EXPECT_EQ(box.GetAttributeVal_Float("eightchr"), -1.0f);
    }
}

}  // namespace
