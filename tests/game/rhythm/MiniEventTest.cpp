/*
 * Plays the mix, drum and keyboard mini events through gMiniEvent with key presses and commands,
 * and compares the scripts that ran as one string of words. The Event fixture registers a global
 * script for each word, so a trace such as "Score1 Error2" shows what the event asked for and in
 * what order. Commands queue their cues, and the scripts run once frames are played. The last
 * tests turn to script lookup and the lifetime of gMiniEvent.
 */
#include "game/rhythm/MiniEvent.h"

#include "game/rhythm/GRhythmGame_BOP.h"
#include "tests/game/rhythm/TestSong.h"

namespace {

using namespace disc::scene;
using enum MiniEvent::Command;
using enum MiniEvent::GameType;

/// A song without notes, in which every script of an event traces its word, also for positions that do not exist.
struct Event : TestSong {
    explicit Event(const std::string& prefix, const Code& onEnd = {})
    {
        const auto add = [&](const std::string& word, const Code& more = {}) {
            global.Script(prefix + word + "_z4", {Trace(word), Steps(more)});
        };
        // The lookup passes over the first script, so a filler takes that place. Without it Start
        // would not be found.
        global.Script("filler", {Trace("filler")});
        add("Start");
        add("End", onEnd);
        add("Error");
        for (const char* word : {"Score", "Error", "UserSel", "GameSel"}) {
            for (int position = 0; position <= 9; ++position)
                add(word + std::to_string(position));
        }
        Begin({});
    }

    // No frame is played here, so "Start" turns up in the trace of the next Send or Play.
    void Open(MiniEvent::GameType type)
    {
        gMiniEvent->Init(type);
        gMiniEvent->SendCommand(Start, 0, 0);
    }

    std::string Send(MiniEvent::Command command, int32_t number = 0)
    {
        gMiniEvent->SendCommand(command, number, number);
        Frames();
        return TakeTrace();
    }

    /// One key after another, each with time for its hand to come to rest.
    std::string Play(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) {
            Press(key);
            Frames(14);
        }
        return TakeTrace();
    }
};

// The lower lane keys swing a hand, and these are the hands' buttons.
constexpr const char* kZ = "Left Shift";
constexpr const char* kB = "Right Shift";

// In this table the left key answers to the bit 0x0010 and the right key to 0x0001, and further
// bits in the mask change nothing. So 0x1010 passes for the left key and fails for the right.
TEST(MiniEvent, AnInputTestTriesEveryLineWhoseBitsItAsksForAll)
{
    Event event("MiniMix_");
    const struct {
        const char* key;
        uint32_t mask;
        bool triggered;
    } cases[] = {
        {kZ, 0x0010, true},  {kZ, 0x1010, true},  {kZ, 0x1110, true},  {kZ, 0x1111, true},
        {kZ, 0x1000, false}, {kZ, 0x0101, false}, {kZ, 0x0000, false}, {kB, 0x0101, true},
        {kB, 0x0011, true},  {kB, 0x1010, false}, {kB, 0x0100, false},
    };
    for (const auto& c : cases) {
        event.Press(c.key);
        EXPECT_EQ(MiniEvent::IsTriggered(c.mask), c.triggered) << c.key << " " << std::hex << c.mask;
        event.Frames(14);
    }
}

TEST(MiniEvent, MixScoresTheShownSideAndIsLostThroughTheErrorLimit)
{
    Event event("MiniMix_");
    event.Open(Mix);
    EXPECT_EQ(event.Play({"A"}), "Start") << "not armed yet";
    EXPECT_EQ(event.Send(SelectTarget, 1), "GameSel1");
    // D and the right key strike side 1, A and the left key side 2. A strike on the side that is
    // not shown runs the Error script of the side struck.
    EXPECT_EQ(event.Play({"D", kB, "A"}), "Score1 Score1 Error2");
    EXPECT_EQ(event.Send(SelectTarget, 2), "GameSel2");
    EXPECT_EQ(event.Play({"A", kZ, "D"}), "Score2 Score2 Error1");
    EXPECT_EQ(event.Send(SelectCurrent, 1), "");
    EXPECT_EQ(event.Send(SelectTarget, 3), "");
    EXPECT_EQ(event.Play({"A"}), "");

    // Two errors have been made already, and setting the limit to 2 does not end the event by
    // itself. The next error does, which is why the A after it leaves no trace.
    event.Send(SetErrorLimit, 2);
    EXPECT_EQ(event.Send(SelectTarget, 0), "");
    EXPECT_TRUE(gMiniEvent->IsActive());
    EXPECT_EQ(event.Play({"D", "A"}), "Error1");
    EXPECT_FALSE(gMiniEvent->IsActive());
}

TEST(MiniEvent, TheDrumWantsTheTargetPadStruckWithEachHandInTurn)
{
    Event event("MiniDrum_");
    event.Open(Drum);
    event.Send(SetErrorLimit, 0);
    EXPECT_EQ(event.Send(SelectTarget, 3), "GameSel3");
    EXPECT_EQ(event.Play({kZ, "A"}), "") << "no pad is chosen";
    EXPECT_EQ(event.Send(SelectCurrent, 1), "UserSel1");
    // The right key steps back and the left key forward, both around the ring of four pads: 1 to
    // 4, then 4 to 1.
    EXPECT_EQ(event.Play({kB, kZ, "A", "Q", kZ}), "UserSel4 UserSel1 Error1 UserSel2 UserSel3");
    // The second D in a row is an error, but the third scores, so an error breaks the chain of
    // turns.
    EXPECT_EQ(event.Play({"A", "D", "D", "D", "A"}), "Score3 Score3 Error3 Score3 Score3");
    EXPECT_EQ(event.Send(End), "End");
    EXPECT_EQ(event.Play({"D"}), "");
    EXPECT_FALSE(gMiniEvent->IsActive());
}

TEST(MiniEvent, TheKeyboardWantsItsMelodyBackAndOneErrorSpoilsTheRest)
{
    Event event("MiniKey_");
    const auto show = [&](std::initializer_list<int> melody) {
        event.Open(Keyboard);
        for (const int key : melody)
            gMiniEvent->SendCommand(SelectTarget, 0, key);
        return event.Send(SelectCurrent, 1);
    };

    EXPECT_EQ(show({2, 8, 8, 1, 5}), "Start GameSel2 GameSel8 GameSel8 GameSel1 GameSel5 UserSel1");
    EXPECT_EQ(event.Play({kZ, "A", kB, kB, "D", "D", kZ, "A"}),
              "UserSel2 Score2 UserSel1 UserSel8 Score8 Score8 UserSel1 Score1");
    // This strike gets the same pair of scripts as the one past the end of the two-note melody
    // below, although five notes were shown.
    EXPECT_EQ(event.Play({"A"}), "Score1 Error") << "a fifth strike";

    show({2, 2});
    EXPECT_EQ(event.Play({"A", kZ, "A", kB, "A"}), "Error UserSel2 Error UserSel1 Score1 Error");
}

TEST(MiniEvent, EightCuesWaitAtMostAndAnEndScriptMayStartTheNextEvent)
{
    Event event("MiniDrum_", {Do("MINIEVENT_START", 1), Do("MINIEVENT_COMMAND", 0, 0, 0)});
    event.Open(Drum);
    // No frame runs between these commands, so the cues pile up behind Start, and the seventh pad
    // finds no room.
    for (const int pad : {1, 2, 3, 4, 1, 2, 3})
        gMiniEvent->SendCommand(SelectCurrent, 0, pad);
    EXPECT_EQ(event.Play({"Return"}), "Start UserSel1 UserSel2 UserSel3 UserSel4 UserSel1 UserSel2");

    EXPECT_EQ(event.Send(End), "End Start");
    EXPECT_EQ(event.Send(SelectTarget, 2), "GameSel2");
}

TEST(MiniEvent, FindsScriptsByTheirExactNamesButNotTheFirstAndSurvivesOnesThatNeverStop)
{
    TestSong song;
    song.global.Script("MiniMix_Start_z4", {song.Trace("first")});
    song.global.Script("MiniMix_GAMESEL1_z4", {song.Trace("capitals")});
    // This script asks for itself again and adds 1 to p1diff as a counter on each run. A count
    // above 10 shows that it did repeat, and reaching the check at all shows that the frames came
    // to an end.
    song.global.Script("MiniMix_GameSel2_z4", {Do("MINIEVENT_COMMAND", 2, 0, 2), Add(Of("Variables_z0", "p1diff"), 1)});
    song.stage.Script("play", {Do("MINIEVENT_START", 0), Do("MINIEVENT_COMMAND", 0, 0, 0),
                               Do("MINIEVENT_COMMAND", 2, 0, 1), Do("MINIEVENT_COMMAND", 2, 0, 2)});
    song.Begin({});
    song.Execute("play");
    song.Frames();
    EXPECT_EQ(song.TakeTrace(), "");
    EXPECT_GT(song.Int("Variables_z0", "p1diff"), 10);
}

TEST(MiniEvent, BelongsToTheLatestGameForAsLongAsThatLasts)
{
    TestSong song;
    song.global.Script("play", {Do("MINIEVENT_START", 0), Do("MINIEVENT_COMMAND", 0, 0, 0)});
    song.Load(song.global);
    EXPECT_TRUE(song.Execute("play"));

    song.Load(song.stage);
    song.Add("second", {GSetType::RhythmGame_BOP});  // the pool moves
    song.Execute("play");
    EXPECT_TRUE(GFn_RhythmGame_BOP(song.Obj("second")).Data().miniEvent->IsActive());

    song.Load(Scene("World_Empty"));
    EXPECT_EQ(gMiniEvent, nullptr);
    EXPECT_TRUE(song.Execute("play"));
}

}  // namespace
