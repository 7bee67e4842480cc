/*
 * Puts the drive into its error conditions and measures, in display frames, how long the error
 * screen holds the game. The screen runs inside the call that met the error, so that call does not
 * return while the condition lasts. A test therefore schedules the cure beforehand with Later,
 * whose interrupt arrives while the screen is up. Afterwards the tests check that pausing,
 * background, frame and sound are as they were.
 */
#include "platform/storage/ZRDiscError.h"

#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "host/storage/DiscDrive.h"
#include "platform/audio/AudioStream.h"
#include "platform/storage/ZRFileIO.h"
#include "tests/support/TestAudio.h"
#include "tests/support/TestGraphics.h"

#include <gtest/gtest.h>

namespace {

using host::DiscCondition;

/// Does something once, a number of frames from now.
class Later {
public:
    Later(int frames, std::function<void()> action) : m_action(std::move(action))
    {
        // A frame is a sixtieth of a second, so 3 frames are a twentieth.
        m_interrupt.RaiseAfter(frames * host::kTicksPerSecond / 60);
    }

private:
    std::function<void()> m_action;
    // The interrupt keeps a pointer to this object, which must therefore stay where it was made.
    // Being declared last, it is destroyed before the action that it calls.
    host::Interrupt m_interrupt{[](void* self) { static_cast<Later*>(self)->m_action(); }, this};
};

struct DiscErrors : testing::Test {
    uint32_t Frames() const { return display.GetFrameCount(); }

    TestGraphics app;
    ZRDisplay& display = *g_App->display;
    ZRFileIO& files = *g_App->fileIO;
};

TEST_F(DiscErrors, AMissingFileShowsTheScreenForOneFrameAndLeavesAllAsItWas)
{
    display.SetBackgroundColour(1, 2, 3, 4);
    // The pause flag is set differently in the two rounds, so a screen that simply cleared it
    // would be found out. Inside a frame the count rises by 2, not 1, and a frame must be open
    // again afterwards.
    for (const bool inFrame : {false, true}) {
        g_App->paused = inFrame;
        if (inFrame)
            display.BeginFrame();
        const uint32_t before = Frames();
        EXPECT_EQ(files.Open(kDiscDevice, "missing", kOpenRead), nullptr);
        EXPECT_EQ(Frames() - before, inFrame ? 2u : 1u);
        EXPECT_EQ(display.IsInFrame(), inFrame);
        EXPECT_EQ(g_App->paused, inFrame);
    }
    display.EndFrame();

    Color background;
    display.GetBackgroundColour(background.r, background.g, background.b, background.a);
    EXPECT_EQ(background, Color(1, 2, 3, 4));

    const uint32_t before = Frames();
    // Asking for a missing .pak is no error and shows nothing, while a missing .tex costs one
    // frame of the screen.
    EXPECT_EQ(files.Exists(kDiscDevice, "missing.pak"), nullptr);
    EXPECT_EQ(Frames(), before);
    EXPECT_EQ(files.Exists(kDiscDevice, "missing.tex"), nullptr);
    EXPECT_EQ(Frames(), before + 1);
}

TEST_F(DiscErrors, TheScreenFollowsTheDriveUntilItReadsAgain)
{
    for (const DiscCondition next : {DiscCondition::Ejected, DiscCondition::WrongDisc, DiscCondition::Unreadable}) {
        host::SetDiscCondition(DiscCondition::Unreadable);
        // Three frames into the screen the condition changes to the round's own, and at frame 8
        // the disc comes back. In the last round the first change alters nothing.
        const Later change(3, [next] { host::SetDiscCondition(next); });
        const Later insert(8, [next] {
            // Runs during HandleError, the only time at which the pause and the wrong-disc flag
            // can be seen set.
            EXPECT_TRUE(g_App->paused);
            EXPECT_EQ(g_WrongDisc, next == DiscCondition::WrongDisc);
            host::RunCommand("insert");
        });

        const uint32_t before = Frames();
        ZR_FP file{.status = FileStatus::Retry};
        g_App->discError->HandleError(file);
        EXPECT_NEAR(Frames() - before, 10, 2);
        EXPECT_EQ(file.status == FileStatus::NoDisc, next == DiscCondition::Ejected);
        EXPECT_FALSE(g_App->paused || g_WrongDisc);

        app.data.Write("homebtn/config.txt", disc::Bytes(32));  // the first round went without the probe file
    }
}

TEST_F(DiscErrors, TheDriveIsCheckedOnEveryFifthOfFiveUpdates)
{
    host::RunCommand("eject");
    // Has to be scheduled before the updates, since the one that notices the ejected disc returns
    // only when the drive reads again.
    const Later insert(5, [] { host::RunCommand("insert"); });
    const uint32_t before = Frames();
    for (int i = 0; i < 4; ++i)
        files.Update(5);
    EXPECT_EQ(Frames(), before);
    files.Update(5);
    EXPECT_GT(Frames(), before);
}

TEST_F(DiscErrors, SoundIsHeldAndOnlyWhatWasRunningGoesOn)
{
    const Samples tone = Tone(500.0, 2.0, 10000.0);
    app.data.Write("audio/streams/tone.adp", disc::WriteStream(tone, tone));
    app.data.Write("audio/streams/music.stb", disc::WriteStreamBank({{{"a", "tone"}, {"b", "tone"}}}));
    ZRAudio& audio = *g_App->audio;
    audio.Init(kDiscDevice);
    audio.LoadStreamBank("music", "music");
    const _AudioStream* paused = audio.PlayStream("music", "a", false, false, nullptr, -1.0f);
    const _AudioStream* running = audio.PlayStream("music", "b", false, false, nullptr, -1.0f);
    // A tenth of a second gets both streams going, well within their 2 seconds. One is then paused
    // by hand, to tell a held stream from a paused one afterwards.
    host::Sleep(host::kTicksPerSecond / 10);
    audio.PauseStream(paused->id, true);

    // Filled only at frame 3, so sound from before the hold is not in the recording, which has to
    // be silent up to frame 10.
    std::optional<SoundRecording> recording;
    const Later listen(3, [&] { recording.emplace(); });
    const Later insert(10, [&] {
        EXPECT_EQ(recording->Finish().left.Peak(), 0);
        host::SetDiscCondition(DiscCondition::Readable);
    });
    host::SetDiscCondition(DiscCondition::Unreadable);
    audio.Update();  // the streams notice by themselves

    EXPECT_TRUE(recording.has_value());
    EXPECT_EQ(paused->state, _AudioStream::State::Paused);
    EXPECT_EQ(running->state, _AudioStream::State::Playing);
    audio.Shutdown();
}

TEST_F(DiscErrors, AnUnknownErrorEndsOnlyWithThePower)
{
    const Later power(10, [] { host::RunCommand("power"); });
    ZR_FP file{.status = FileStatus::Reading};
    // HandleError does not come back here. host::Run returns because the power goes off at frame
    // 10, and it tells that as the cause.
    EXPECT_EQ(host::Run([&] { g_App->discError->HandleError(file); }).cause, host::Ending::Cause::PowerOff);
}

}  // namespace
