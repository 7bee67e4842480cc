/*
 * Checks the loading of scene files, from a whole scene that runs, to requested scene changes, to
 * files that are damaged. Most scenes are put together with the disc::scene builder, written to
 * the test disc as bytes and then loaded into the world scope next to a global scene. The global
 * object tally counts loads and unloads, so it outlives a world scene and can tell afterwards
 * whether its scripts ran. Several tests also compare the number of memory blocks in use before
 * and after, to see that nothing of a scene stays behind.
 */
#include "engine/core/loading/GLoadScene.h"

#include "disc/formats/ByteWriter.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/GAssetZone.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "platform/core/ZRMemory.h"
#include "platform/util/Report.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestScene.h"

namespace {

using namespace disc::scene;
using namespace std::string_view_literals;
using testing::HasSubstr;

Scene GlobalScene()
{
    Scene scene("G_Start");
    scene.Add("tally").Var("loads", 0).Var("unloads", 0).Var("ticks", 0);
    scene.Add("sun").At(0, 100, 0);
    scene.Script("countLoad", {Add(Of("tally", "loads"), 1)});
    return scene;
}

/// A lift that a sequence raises by 30 in a second. It carries a cabin, whose transform a shadow shares.
Scene LiftScene()
{
    Scene scene("World_Lift");
    // Importing the global scene lets this one refer to objects and scripts that are defined
    // there, such as tally and countLoad.
    scene.Import(GlobalScene()).On("onLoad", "countLoad").On("onUnld", {Add(Of("tally", "unloads"), 1)});

    Object& lift = scene.Add("lift").With("AssetZone").At(5, 0, 0).Var("arrived", false).Var("frames", 0);
    lift.Add("cabin")
        .At(1, 0, 0)
        .Set("rotObj", ObjectNamed("sun"))
        .Offset({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 2, 1});
    lift.Sequence("rise", {Track(My("ty"), {{1, 0.0f}, {31, 30.0f}})});
    lift.On("onLoad", {Play("rise"), After(1.5f, {Call("slide")})});
    // Counts the updates before the lift has arrived, and from then on sets the flag instead.
    lift.On("always", {If(My("ty") >= 30.0f, {Set(My("arrived"), true)}).Else({Add(My("frames"), 1)})});

    lift.Add("shadow").Sharing("Transform", "cabin");
    scene.Add("lobby");
    // The shadow shares the cabin's transform, so moving it over two seconds moves the cabin too.
    scene.Script("slide", {Set(Of("shadow", "tx"), 9.0f, 2.0f)});
    return scene;
}

TEST(LoadScene, AWholeSceneRunsAndLeavesNothingBehind)
{
    TestScene game(GlobalScene());
    // Taken with the global scene loaded and no world scene yet, as the state to which the reset
    // has to return.
    const uint32_t blocksWhenEmpty = TestEngine::BlocksInUse();
    game.Load(LiftScene());

    const GFn_Transform cabin(game.Obj("cabin"));
    EXPECT_EQ(game.Int("tally", "loads"), 1);
    EXPECT_EQ(game.Int("lift", "frames"), 1) << "the update at time zero";
    EXPECT_EQ(game.Obj("cabin").GetAttribute("rotObj")->value.GetObject(), &game.Obj("sun"));
    // The lift's 5 and the cabin's 1 give x = 6, and the offset matrix adds z = 2. The world
    // position further down leaves that offset out.
    EXPECT_THAT(cabin.GetOrientation_Final().Position(), IsAt(6, 0, 2));

    const GSequence* rise = g_pWorldRoot->GetSequence("rise");
    EXPECT_TRUE(GFn_AssetZone(game.Obj("lift")).HasSequence(rise));
    EXPECT_FALSE(GFn_AssetZone(game.Obj("SceneAssets")).HasSequence(rise));
    EXPECT_NE(GFn_AssetZone(game.Obj("SceneAssets")).Data().scripts.IndexOf(g_pWorldRoot->GetScript("slide")), -1);

    constexpr float kStep = 1.0f / 64;
    game.Step(kStep, 32);
    // 32 steps of 1/64 are half a second, so the lift is halfway up its 30 units.
    EXPECT_THAT(cabin.GetWorldPos(), IsAt(6, 15, 0));
    EXPECT_EQ(game.Int("lift", "arrived"), 0);

    // The slide starts in frame 96, and takes its first of 128 steps in that frame.
    game.Step(kStep, 127);
    EXPECT_EQ(game.Int("lift", "arrived"), 1);
    // The update at time zero and steps 1 to 63 make 64, as the lift reaches 30 in step 64. By
    // frame 159 the slide has taken 64 of its 128 steps, which is halfway from 1 to 9, so tx is 5.
    EXPECT_EQ(game.Int("lift", "frames"), 64);
    EXPECT_EQ(game.Float("cabin", "tx"), 5.0f);

    // The slide is still under way here, so the reset also has to drop a running interpolation.
    GReset(GScope::World);
    EXPECT_EQ(game.Int("tally", "unloads"), 1);
    EXPECT_EQ(g_interpolator.GetCount(), 0);
    EXPECT_EQ(TestEngine::BlocksInUse(), blocksWhenEmpty);
}

TEST(LoadScene, ReadsAFileLaidOutByHand)
{
    // clang-format off
    constexpr std::string_view kFile =
        // "a" names a child that comes too late, and "b" names one in time.
        "a\0\0\0" "\0\0\0\1" "\0\0\0\x09" "\0\0\0\1" "\0\0\0\0" "\0\0\0\0" "\0\0\0\3"
            "\0\0\0\1"
            "\0\0\0\0" "tx\0\0" "Fxxx" "\x40\x20\0\0"
            "\0\0\0\0" "none\0\0\0\0" "?\0\0\0"
            "\0\0\0\1" "tint\0\0\0\0" "C\0\0\0" "\x80\xff\0\0"
            "\0\0\0\1" "mode\0\0\0\0" "E\0\0\0" "\0\0\0\5"
            "\0\0\0\0" "subObj\0\0" "S\0\0\0" "abc\0"
            "\0\0\0\0" "rotObj\0\0" "O\0\0\0" "W:A\0"
            "b\0\0\0"
        "b\0\0\0" "\0\0\0\0" "\0\0\0\2" "\0\0\0\1" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0"
            "\0\0\0\1" "p\0\0\0" "O\0\0\0" "W:a\0"
            "\0\0\0\1" "q\0\0\0" "O\0\0\0" "W:a\0"
            "a\0\0\0"
        "any\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\1" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "b\0\0\0"
        "\0\0\0\0"
        // A share of nothing; links that are cleared, of no known letter, into another scene and without one; a
        // behaviour that is not there.
        "b\0\0\0" "\0\0\0\0" "\0\0\0\1" "\0\0\0\4" "\0\0\0\1"
            "\0\0\0\1" "W\0\0\0" "z\0\0\0"
            "p\0\0\0" "O\0\0\0" "\0\0\0\0"
            "q\0\0\0" "?\0\0\0"
            "q\0\0\0" "O\0\0\0" "w:b\0"
            "q\0\0\0" "O\0\0\0" "b\0\0\0"
            "hit\0" "W:s\0"
        "\0\0\0\3" "\0\0\0\0" "\0\0\0\0" "\0\0\0\1"sv;
    // clang-format on

    TestScene game;
    game.Write("W", disc::Bytes(kFile.begin(), kFile.end()));
    ASSERT_TRUE(GLoadScene(GScope::World, "W"));

    GObject& a = game.Obj("a");
    GObject& b = game.Obj("b");
    EXPECT_EQ(a.GetParent(), &b);
    EXPECT_EQ(b.GetParent(), &game.Obj("W"));
    EXPECT_EQ(game.Float("a", "tx"), 2.5f);
    // The first byte of a colour in the file becomes the lowest one in memory: 80 FF 00 00 turns
    // into FF000080.
    EXPECT_EQ(static_cast<uint32_t>(game.Int("a", "tint")), 0xFF000080u);
    EXPECT_EQ(game.Int("a", "mode"), 5);
    EXPECT_STREQ(a.GetAttributeVal_String("subObj"), "abc");
    // The link is written as W:A, a scene and an object, and the object's name is matched without
    // case.
    EXPECT_EQ(a.GetAttribute("rotObj")->value.GetObject(), &a);
    EXPECT_EQ(b.GetAttribute("p")->value.GetObject(), nullptr);
    // The link from the definition stays, because none of the three later entries for q takes
    // effect.
    EXPECT_EQ(b.GetAttribute("q")->value.GetObject(), &a);
    EXPECT_TRUE(b.GetDataSets().IsEmpty());
}

TEST(LoadScene, ARequestedChangeWaitsAndDropsWhatWasRunning)
{
    Scene next("World_Next");
    next.Add("marker");
    Scene global = GlobalScene();
    // Both the sequence and the pending wait last far longer than the test, so they are still
    // active in the global scene when the world changes.
    global.Sequence("drift", {Track(Of("sun", "tx"), {{0, 0.0f}, {900, 1.0f}})});
    global.On("onLoad", {Play("drift"), After(9, {})});
    TestScene game(global);
    game.Load(LiftScene());
    game.Write(next);

    // The later request replaces the earlier one. The third name has 64 characters, which is too
    // long, and leaves the pending request in place.
    GLoadScene_WaitForUpdate(GScope::World, "World_Overruled");
    GLoadScene_WaitForUpdate(GScope::World, "World_Next");
    GLoadScene_WaitForUpdate(GScope::World, std::string(64, 'x'));
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_Lift");

    game.Step();
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_Next");
    EXPECT_EQ(g_pWorldRoot->GetObj("lift"), nullptr);
    EXPECT_EQ(game.Int("tally", "unloads"), 1);
    EXPECT_EQ(g_sequencePlayer.GetCount(), 0);
    EXPECT_EQ(g_actionRegistry.GetActiveTimeLineCount(), 0);

    // If the scene were loaded a second time, this marker would be gone and the reference null.
    const GObjectRef marker = &game.Obj("marker");
    game.Step();
    EXPECT_NE(marker.Get(), nullptr) << "a request is carried out once";
}

// The request that a leaving scene makes is the next one, and does not overrule the one that is being carried out.
TEST(LoadScene, AChangeAskedForWhileTheSceneLeavesFollowsTheOneUnderWay)
{
    Scene leaving("World_Leaving");
    // The action takes the scene's name without World_ in front.
    leaving.Add("door").On("onUnld", {Do("CHANGE_SCENE", "Later")});
    Scene first("World_First");
    first.Add("step");
    Scene later("World_Later");
    later.Add("end");
    TestScene game(GlobalScene());
    game.Write(first);
    game.Write(later);
    game.Load(leaving);

    GLoadScene_WaitForUpdate(GScope::World, "World_First");
    game.Step();
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_First");
    EXPECT_NE(g_pWorldRoot->GetObj("step"), nullptr);
    game.Step();
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_Later");
    EXPECT_NE(g_pWorldRoot->GetObj("end"), nullptr);
}

// Writes altered bytes under the name of the lift scene, loads them and checks that a refused file
// leaves the scope as it was.
class DamagedScene : public testing::Test {
protected:
    /// What the engine says about the file; nothing if it loads.
    std::string Complaint(std::span<const uint8_t> bytes)
    {
        // The reset comes first because it may unload a good scene from the previous case, which
        // would change both the block count and the tally.
        GReset(GScope::World);
        const uint32_t blocksWhenEmpty = TestEngine::BlocksInUse();
        const int32_t unloads = game.Int("tally", "unloads");
        game.Write("World_Lift", bytes);
        ForgetReportedFiles();  // each case is a disc of its own

        testing::internal::CaptureStderr();
        const bool loaded = GLoadScene(GScope::World, "World_Lift");
        // The steps run even after a failed load, to show that the engine can still update. After
        // a good one they take the lift to its top.
        game.Step(1.0f, 3);
        const std::string message = testing::internal::GetCapturedStderr();
        if (loaded)
            return "";

        EXPECT_THAT(message, HasSubstr("Scripts/World_Lift.blo: "));
        // The root is the one object that remains.
        EXPECT_EQ(g_pWorldRoot->GetObjectList().GetCount(), 1);
        EXPECT_EQ(TestEngine::BlocksInUse(), blocksWhenEmpty);
        EXPECT_EQ(game.Int("tally", "unloads"), unloads) << "no script of a damaged scene runs";
        return message;
    }

    // Returns a changed copy, so the cases do not build on each other.
    disc::Bytes WithWord(size_t position, uint32_t word) const
    {
        disc::ByteWriter out;
        out.Raw(whole).PatchU32(position, word);
        return out.Data();
    }

    /// Of the first, or the last, of these bytes in the file.
    size_t First(std::string_view text) const { return std::string(whole.begin(), whole.end()).find(text); }
    size_t Last(std::string_view text) const { return std::string(whole.begin(), whole.end()).rfind(text); }

    TestScene game{GlobalScene()};
    const disc::Bytes whole = LiftScene().Bytes();
};

TEST_F(DamagedScene, FailsAtEveryLengthAndLeavesAUsableScope)
{
    // Length zero is left out, as an empty file has its own message and is tested next.
    for (size_t size = 1; size < whole.size(); ++size)
        ASSERT_NE(Complaint(std::span(whole).first(size)), "") << size;

    // The intact file still loads in the same scope after all those failures.
    EXPECT_EQ(Complaint(whole), "");
    EXPECT_EQ(game.Int("lift", "arrived"), 1);
}

TEST_F(DamagedScene, AnEmptyOrMissingFileIsReportedAndOnlyRenamesTheRoot)
{
    game.Write("World_Empty", {});
    for (const char* name : {"World_Empty", "World_Missing"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GLoadScene(GScope::World, name));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("is missing or empty"));
        EXPECT_STREQ(g_pWorldRoot->GetName(), name);
    }
    EXPECT_EQ(Complaint(whole), "");
}

TEST_F(DamagedScene, SaysWhichCountOrLinkIsWrong)
{
    // The file ends in four words, the first of which counts the objects.
    const size_t trailer = whole.size() - 16;
    // The name is padded to 8 bytes, so this is the first of the six words that follow it. The
    // type of the first data set comes after them, at 24.
    const size_t cabin = First("cabin") + 8;
    const struct {
        size_t position;
        uint32_t word;
        const char* reason;
    } cases[] = {
        {trailer, 0, "no root object"},
        {trailer + 12, 1, "do not account for the whole file"},
        {cabin, 0xFFFFFFFF, "negative count"},
        {cabin + 16, 2, "counts disagree"},
        {cabin + 24, 50, "unknown type"},
        {First("rise") - 4, 1, "no asset zone"},
        {First("rise") - 4, 0xFFFFFFFF, "no asset zone"},
        {First("World_Lift.onUnld") - 8, 2, "count of script references"},
        {Last("shadow"), 0x41414141, "definition names no object"},
        {First("\0\0\0\1\x3f\x80\0\0"sv), 21, "no data set to read it"},
    };
    // The word for shadow, for example, turns that name into AAAAow, which no object has. The
    // needle with zero bytes needs its sv suffix, as a plain string would end at the first zero.
    for (const auto& c : cases)
        EXPECT_THAT(Complaint(WithWord(c.position, c.word)), HasSubstr(c.reason));
}

TEST_F(DamagedScene, NoWrongWordUpsetsTheEngine)
{
    // Whether a changed file loads does not matter here, so the result is dropped. The checks
    // inside Complaint still apply to each file that is refused.
    for (size_t position = 0; position < whole.size(); position += 4) {
        for (const uint32_t word : {0u, 2u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(position);
            Complaint(WithWord(position, word));
        }
    }
}

TEST_F(DamagedScene, RefusesWhatAScopeCannotHold)
{
    // Builds definitions that differ in their number at the end, each with six words of which the
    // third says that one child name follows.
    const auto file = [](int objects, const std::string& name, const char* child) {
        disc::ByteWriter out;
        for (int i = 0; i < objects; ++i)
            out.PaddedString(name + std::to_string(i)).Zeros(8).U32(1).Zeros(12).PaddedString(child);
        return out.U32(0).U32(objects).Zeros(12).Data();
    };
    // An empty child name is accepted, and 700 objects are the most that fit.
    EXPECT_EQ(Complaint(file(700, "o", "")), "");
    EXPECT_THAT(Complaint(file(701, "o", "")), HasSubstr("more objects"));
    // The appended digit makes these names 64 characters long, one more than allowed.
    EXPECT_THAT(Complaint(file(2, std::string(63, 'o'), "")), HasSubstr("63 characters"));
    // The object o0 names itself as its child, and in the next case the child is the root.
    EXPECT_THAT(Complaint(file(2, "o", "o0")), HasSubstr("under itself"));
    EXPECT_THAT(Complaint(file(2, "o", "World_Lift")), HasSubstr("under itself"));
}

}  // namespace
