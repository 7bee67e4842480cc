/*
 * Plays animation streams from a file and checks where the bones of a test figure end up. A stream
 * starts with a header and a table of tracks, followed by packets that are read into a ring of
 * buffers while earlier ones play. `Start` writes the file, loads the scene and runs the script
 * that opens the stream. After that `Step` moves playback on, and `ReadAhead` gives the drive time
 * to fill the ring. Some streams are written byte by byte, to pin down the layout and the handling
 * of damage.
 */
#include "engine/services/animation/AnimationStream.h"

#include "disc/formats/geometry/AnimationStreamWriter.h"
#include "host/os/Interrupt.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/Report.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestFigure.h"

namespace {

using namespace disc::scene;
using namespace figure;

/// The hand moves out along x by a tenth of a unit a frame.
disc::StreamTrack Reaching(int frames)
{
    const Vector3 end{static_cast<float>(frames) / 10, 0, 0};
    return {"figure", 3, {"", frames, {{kHand, {.positions = {{0, {0, 0, 0}}, {frames, end}}}}}}};
}

// The scene is loaded only in `Start`, so a test can still add variables and scripts to it before
// that.
struct AnimationStreamTest : testing::Test {
    AnimationStreamTest()
    {
        WriteLibrary(game);
        figure::Add(scene);
        figure::Add(scene, "partner");
        scene.Script("start", {Do("START_CIN_STREAM", "cut.ani")});
        for (const std::string verb : {"STOP", "PAUSE", "RESUME", "TOGGLE"})
            scene.Script(verb, {Do(verb + "_CIN_STREAM")});
    }

    void Start(const disc::Bytes& stream)
    {
        game.data.Write("anims/cut.ani", stream);
        game.Load(scene);
        game.Execute("start");
    }

    /// Lets the drive read as far as the stream wants, as it does between frames.
    static void ReadAhead()
    {
        // Goes round once more than the ring has buffers, so a stream that read past a full ring
        // would show it.
        for (int packet = 0; packet <= AnimationStream::kRingSize; ++packet) {
            host::Sleep(host::SecondsToTicks(0.05));
            g_App->fileIO->Update(0);
        }
    }

    void Step(int steps = 1) { game.Step(kStep, steps); }

    TestScene game;
    Scene scene{"World_Test"};
};

TEST_F(AnimationStreamTest, PlaysAFileLaidOutByHand)
{
    disc::ByteWriter out;
    // One track, and a first packet of 64 bytes.
    out.U32(1).U32(64).PadTo(64);
    // The track's origin (1, 2, 3) and its scale of 10, then its length of 12 frames, its one bone
    // and the name of the object it moves.
    out.F32(1).F32(2).F32(3).F32(10).Zeros(4).U32(12).U32(1).FixedString("figure", 36);
    // A packet starts with the size of the next, and 0 marks the last. The bone's block is 60
    // bytes: 12 for its size and its counts of two positions and one rotation, and 16 for each of
    // the three keys.
    out.U32(0).U32(60).U32(2).U32(1);
    out.U16(0).U16(0).U16(0).U16(0).U32(6).Zeros(4);
    // 32767 stands for 1, so with scale and origin this key is (1 + 10, 2, 3 - 10) = (11, 2, -7),
    // at frame 12.
    out.U16(32767).U16(0).U16(-32767).U16(0).U32(12).Zeros(4);
    out.U16(0).U16(0).U16(32767).U16(0).U32(0).Zeros(4);  // half a turn about z
    Start(out.Data());

    Step();
    // A step is three frames, and the first key is at frame 6, so it holds until then.
    EXPECT_THAT(PositionOf(kRoot), IsAt(1, 2, 3));
    Step(2);
    // Frame 9 is halfway between the keys at 6 and 12.
    EXPECT_THAT(PositionOf(kRoot), IsAt(6, 2, -2));
    Step(9);
    // The half turn takes the hand's (10, 10, 0) to (-10, -10, 0), added to the root's last (11,
    // 2, -7).
    EXPECT_THAT(PositionOf(kHand), IsAt(1, -8, -7));
    // The stream moves the root bone and leaves the object's own transform alone.
    EXPECT_EQ(game.Float("figure", "tx"), 0.0f);
}

TEST_F(AnimationStreamTest, AStreamOfNoTracksReadsItsPacketsAndMovesNobody)
{
    disc::ByteWriter out;
    out.U32(0).U32(4).PadTo(64);
    out.U32(4);  // a packet of no track blocks, and the last after it
    out.U32(0);
    testing::internal::CaptureStderr();
    Start(out.Data());
    ASSERT_TRUE(g_animStream.IsOpen());
    ReadAhead();
    EXPECT_EQ(g_animStream.GetBuffersInUse(), 2);
    Step(5);
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 10, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AnimationStreamTest, BonesBeyondAShortTrackTakeTheRestFrameOverEarlierLinks)
{
    disc::ByteWriter out;
    out.U32(1).U32(48).PadTo(64);
    out.F32(0).F32(0).F32(0).F32(5).Zeros(4).U32(12).U32(1).FixedString("nobody", 36);
    out.U32(0).U32(44).U32(1).U32(1);
    out.U16(0).U16(32767).U16(0).U16(0).U32(0).Zeros(4);  // the root 5 up
    out.U16(0).U16(0).U16(0).U16(32767).U32(0).Zeros(4);
    Start(out.Data());

    Skeletal().ChangeAnim("lift", {});
    Step();
    ASSERT_THAT(PositionOf(kHand), IsAt(10, 20, 0));
    // No object is called "nobody", so the track is linked by hand, on a layer over "lift". It has
    // the root bone only. The hand goes to its rest place 5 up, at 15, and not to the 20 of
    // "lift".
    Skeletal().ChangeAnim_Stream(0, {.layer = 1});
    Step(2);
    EXPECT_THAT(PositionOf(kRoot), IsAt(0, 5, 0));
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 15, 0));
}

TEST_F(AnimationStreamTest, FollowsAStreamLongerThanTheRingWhetherOrNotTheDriveKeepsUp)
{
    disc::StreamTrack raising{"partner", 3, MakeRig().animations[1]};
    const disc::Bytes stream = disc::WriteAnimationStream({{"nobody", 1, {}}, raising, Reaching(200)}, 4);
    // In the second run nothing is read between steps, so stepping has to wait for its own packets
    // and still give the same positions.
    for (const bool readAhead : {true, false}) {
        Start(stream);
        for (int step = 1; step <= 70; ++step) {
            // Twenty steps are 60 frames, or 15 packets of four, which a ring of 16 can hold.
            if (readAhead && step % 20 == 1)
                ReadAhead();
            Step();
            ASSERT_THAT(PositionOf(kHand), IsAt(10 + std::min(0.3f * step, 20.0f), 10, 0)) << step;
            if (step == 5) {
                // Frame 15 is halfway through a quarter turn, and 7.0711 is 10 times the cosine of
                // 45 degrees.
                EXPECT_THAT(PositionOf(kHand, "partner"), IsAt(7.0711f, 17.0711f, 0));
            }
        }
        EXPECT_THAT(PositionOf(kHand, "partner"), IsAt(0, 20, 0));
    }
}

TEST_F(AnimationStreamTest, ReadingStopsAtAFullRingAndGoesOnWhenNineBuffersAreFree)
{
    Start(disc::WriteAnimationStream({Reaching(120)}, 3));
    ReadAhead();
    EXPECT_EQ(g_animStream.GetBuffersInUse(), 16);

    Step(10);  // the tenth packet is playing, and the ninth is kept
    ReadAhead();
    // Packets 9 to 16 are still held, so eight buffers are free, one too few to start reading. The
    // next step frees the ninth.
    EXPECT_EQ(g_animStream.GetBuffersInUse(), 8);
    Step();
    ReadAhead();
    EXPECT_EQ(g_animStream.GetBuffersInUse(), 16);
}

TEST_F(AnimationStreamTest, APauseAndTheEndOfTheFileDoNotUndoEachOther)
{
    Start(disc::WriteAnimationStream({Reaching(30)}, 10));
    Step();
    game.Execute("PAUSE");
    // Reads the three packets to the end of the file during the pause, which must not set playback
    // going again.
    ReadAhead();
    Step(3);
    EXPECT_THAT(PositionOf(kHand), IsAt(10.3f, 10, 0));

    testing::internal::CaptureStderr();
    for (const auto& [verb, x] : {std::pair{"RESUME", 10.6f}, {"TOGGLE", 10.6f}, {"TOGGLE", 10.9f}}) {
        game.Execute(verb);
        Step();
        EXPECT_THAT(PositionOf(kHand), IsAt(x, 10, 0)) << verb;
    }
    Step(20);
    EXPECT_THAT(PositionOf(kHand), IsAt(13, 10, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AnimationStreamTest, StoppingSkippingAndLeavingDropTheLinksWithAReadInFlight)
{
    scene.Var("late", false);
    // The delayed change is still waiting when the skip comes, and has to be dropped with the
    // stream.
    scene.Script("skip", {After(0.1f, {Set(Of(scene.Name(), "late"), true)}), Do("SKIP_CIN")});
    scene.Script("leave", {Do("CHANGE_SCENE", "Next")});
    game.Write(Scene("World_Next"));
    for (const char* script : {"STOP", "skip", "leave"}) {
        Start(disc::WriteAnimationStream({Reaching(60)}, 3));
        Step();
        game.Execute(script);
        EXPECT_FALSE(g_animStream.IsOpen()) << script;
        EXPECT_TRUE(Skeletal().Data().layers[0].IsEmpty());
        // Lets the read that was under way finish, after its stream has closed.
        ReadAhead();
        Step(3);
        // "World_Next" has no such variable, so the test is for anything but 1.
        EXPECT_NE(g_pWorldRoot->GetRootObject()->GetAttributeVal_Int("late"), 1);
    }
}

TEST_F(AnimationStreamTest, TheLastKeysHoldAfterAFailedRead)
{
    Start(disc::WriteAnimationStream({Reaching(120)}, 3));
    ReadAhead();
    game.data.Write("anims/cut.ani", disc::Bytes(64));

    testing::internal::CaptureStderr();
    Step(40);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("[^\n]*cut.ani: could not be read\n"));
    // The ring held 16 packets of three frames, so the last key is frame 48, at 10 + 4.8.
    EXPECT_THAT(PositionOf(kHand), IsAt(14.8f, 10, 0));
}

TEST_F(AnimationStreamTest, DamageIsReportedOnceAndEndsTheStream)
{
    const disc::Bytes sound = disc::WriteAnimationStream({Reaching(6)}, 3);
    Start(sound);
    const auto complaint = [&](const disc::Bytes& contents) {
        game.Execute("STOP");
        game.data.Write("anims/cut.ani", contents);
        ForgetReportedFiles();  // each case is a disc of its own
        testing::internal::CaptureStderr();
        game.Execute("start");
        Step(3);
        return testing::internal::GetCapturedStderr();
    };

    // Numbers in the file are big-endian, so offset 3 is the low byte of the track count. The only
    // track's entry is at 64, with its bone count ending at 91. The first packet is at 128 and
    // starts with the next one's size, the first block's size and its count of positions, which
    // end at 131, 135 and 139.
    const struct {
        size_t offset;
        uint8_t value;
        const char* reason;
    } cases[] = {
        {3, 9, "more than eight tracks"},
        {5, 1, "impossible size"},
        {6, 0x10, "cut short"},
        {131, 1, "impossible size"},
        {135, 3, "impossible size"},
        {139, 0, "lacks keys"},
        {91, 4, "cut.ani"},  // more bones than there are blocks
    };
    for (const auto& [offset, value, reason] : cases) {
        disc::Bytes contents = sound;
        contents[offset] = value;
        EXPECT_THAT(complaint(contents), testing::HasSubstr(reason)) << offset;
    }
    for (size_t offset = 1; offset < sound.size(); offset += 3) {
        EXPECT_THAT(complaint({sound.begin(), sound.begin() + offset}), testing::MatchesRegex("[^\n]*cut short\n"));
        disc::Bytes contents = sound;
        // A flipped byte may still leave a stream that plays, so silence is allowed here, but no
        // more than one line.
        contents[offset] ^= 0xFF;
        EXPECT_THAT(complaint(contents), testing::MatchesRegex("([^\n]*cut.ani[^\n]*\n)?")) << offset;
    }
}

}  // namespace
