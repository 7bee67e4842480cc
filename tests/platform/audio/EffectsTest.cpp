/*
 * Plays tones through the audio service and measures the mixed output: level, frequency, start and
 * end. The fixture loads one bank, "main", and a play is judged by the index it returns and by the
 * sound that Listen then yields. Run and Listen move time on, and a start, stop or pause takes
 * hold with a later audio frame, so the order of plays, runs and checks matters in these tests.
 */
#include "host/audio/AX.h"
#include "host/os/OSThread.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/HALAudio.h"
#include "tests/support/TestAudio.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace {

constexpr double kAmplitude = 10000.0;
constexpr double kCentred = 7071.0;  // in either channel

/// The mixer's silence is -90.4 dB where the banks' is -60, so half the volume is 9 dB down and a quarter 18.1.
constexpr double kAtHalf = 0.3548;
constexpr double kAtQuarter = 0.1245;

class SoundEffects : public testing::Test {
protected:
    // A play returns the index of its effect, so the tests depend on this order: beep 0, soft 1,
    // hum 2, coarse 3. Only hum loops by its own data. Each test gets a new fixture, so volumes
    // and loop flags do not carry over.
    SoundEffects()
    {
        using Mode = disc::VariationGroup::Mode;
        const Samples beep = Tone(1000.0, 0.1, kAmplitude);
        audio.Load("main",
                   disc::SoundBank{.effects = {{"beep", beep, "sfx"},
                                               {"soft", beep, "sfx", -10.0f},
                                               {"hum", beep, "ambience", 0.0f, 32000, true},
                                               {"coarse", Tone(500.0, 0.1, kAmplitude, 11025), "sfx", 0.0f, 11025}},
                                   .groups = {{"bag", {"beep", "soft", "coarse"}, Mode::Shuffled},
                                              {"dice", {"beep", "soft"}, Mode::Uniform},
                                              {"first", {"soft", "beep"}, Mode::First},
                                              {"wobble", {"beep"}, Mode::Uniform, -200, 200},
                                              {"empty", {}}}});
    }

    int32_t Play(const char* name, bool loop = false) { return audio->PlaySFX(name, false, loop, nullptr, -1.0f); }

    /// The level of the left channel from 20 to 40 ms from now.
    double Level() const { return audio.Listen(0.04).left.Between(0.02, 0.04).Level(); }

    float Volume(const char* category) const { return audio->AdjustVolumeBasedOnCategory(category, 1.0f); }

    TestAudio audio;
};

TEST_F(SoundEffects, PlayCentredAtTheirOwnVolumePitchAndLength)
{
    const struct {
        const char* name;
        int32_t index;
        double level, hertz;
    } cases[] = {
        {"beep", 0, kCentred, 1000.0}, {"soft", 1, kCentred * kAtHalf, 1000.0}, {"coarse", 3, kCentred, 500.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument, 0.1 here and -1 in Play, does not change the level: beep is still
        // heard at 7071.
        EXPECT_EQ(audio->PlaySFX(c.name, false, false, nullptr, 0.1f), c.index);
        const Sound sound = audio.Listen(0.15);
        EXPECT_EQ(sound.left.samples, sound.right.samples);
        EXPECT_NEAR(sound.left.Between(0.01, 0.09).Level(), c.level, c.level * 0.015);
        EXPECT_NEAR(sound.left.Between(0.01, 0.09).Frequency(), c.hertz, 0.5);
        EXPECT_NEAR(sound.left.Start(), 0.003, 0.0002);
        EXPECT_NEAR(sound.left.End(), 0.103, 0.0002);
        EXPECT_FALSE(audio->IsSFXPlaying(audio->GetLastVoice()));
    }
    for (const char* name : {"Beep", "empty", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(Play(name), -1);
    EXPECT_EQ(audio->PlaySFXBank("other", "beep", false, false, nullptr, -1.0f), -1);
}

TEST_F(SoundEffects, OneLoopedPlayMakesAnEffectLoopForGood)
{
    // The second round asks for no loop and still hears the 0.1 s tone for 0.35 s, because the
    // first round's request stuck to the effect.
    for (const bool loop : {true, false}) {
        Play("beep", loop);
        const Signal heard = audio.Listen(0.35).left.Between(0.01, 0.35);
        EXPECT_NEAR(heard.Level(), kCentred, 30.0);
        EXPECT_NEAR(heard.Frequency(), 1000.0, 0.01);
        audio->StopSFX("beep");
        EXPECT_EQ(Level(), 0.0);
    }
}

TEST_F(SoundEffects, StoppingMissesWhatStartedInTheSameFrameButUnloadingDoesNot)
{
    Play("hum");
    Play("hum");
    EXPECT_TRUE(audio->IsSFXPlaying(audio->GetLastVoice()));
    // Both plays are still waiting for their first frame, so neither stop reaches them and the two
    // hums add up to 14142.
    audio->StopSFX("hum");
    audio->StopAllSFX();
    EXPECT_NEAR(Level(), 2 * kCentred, 60.0);
    // One call stops one voice, so one of the two hums goes on.
    audio->StopSFX("hum");
    EXPECT_NEAR(Level(), kCentred, 30.0);

    Play("hum");
    audio->PadPlaySFXBank(0, "main", "hum", 1.0f, false);
    // Unlike the stops above, this also ends voices that were started a moment ago, on the remote
    // as well.
    audio->UnloadSoundBank("main");
    EXPECT_EQ(Level(), 0.0);
    EXPECT_EQ(Play("hum"), -1);
}

TEST_F(SoundEffects, APausedEffectGoesOnWhereItWas)
{
    Play("beep");
    audio.Run(0.04);
    audio->PauseSFX("beep", true);
    EXPECT_EQ(audio.Listen(0.3).left.Between(0.003, 0.3).Peak(), 0);
    audio->PauseAllSFX(false);
    // Frames are 3 ms long, so the pause asked for at 40 ms takes hold at 42, after 39 ms of
    // sound. Released at 340 ms, the effect resumes at 342, and its other 61 ms end at 403, which
    // is 63 ms into this Listen.
    EXPECT_NEAR(audio.Listen(0.1).left.End(), 0.063, 0.0002);
}

TEST_F(SoundEffects, AVoiceKeepsNothingOfItsFormerEffect)
{
    const _Audio3D right{.position = {5.0f, 0.0f, 0.0f, 1.0f}, .maxDistance = 10.0f};
    for (const bool onRemote : {false, true}) {
        for (uint32_t i = 0; i < ZRAudio::kVoiceCount; ++i)
            EXPECT_EQ(audio->PlaySFX("hum", false, false, &right, -1.0f), 2);
        EXPECT_EQ(Play("hum"), -1);
        // Gives the voices their first frame, without which StopAllSFX would miss them. They are
        // then stopped while paused, panned and quieter by distance, and none of that may reach
        // the next play.
        audio.Run(0.01);
        audio->PauseAllSFX(true);
        audio->StopAllSFX();
        audio.Run(0.01);

        onRemote ? audio->PadPlaySFXBank(3, "main", "beep", 1.0f, false) : Play("beep");
        audio.Run(0.01);
        // Beep belongs to sfx. Its voice may have served ambience before, and would get quieter
        // here if that link had survived.
        audio->SetCategoryVolume("ambience", 0.5f);
        EXPECT_NEAR(Level(), kCentred, 30.0) << onRemote;
        audio.Run(0.1);
    }
    for (uint32_t i = 0; i < ZRAudio::kVoiceCount; ++i)
        EXPECT_EQ(Play("beep"), 0) << "every voice is free again";
}

TEST_F(SoundEffects, APlayWithoutVolumeOrConsoleVoiceSucceedsInSilence)
{
    audio->SetCategoryVolume("sfx", 0.0f);
    // A play at volume 0 reports success but leaves no voice playing.
    EXPECT_EQ(Play("beep"), 0);
    EXPECT_FALSE(audio->IsSFXPlaying(audio->GetLastVoice()));

    Play("hum");
    const SFXVoice* dropped = audio->GetLastVoice();
    // Takes every voice the mixer will give at a priority that cannot be dropped, including the
    // one hum was using.
    while (AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, nullptr)) {
    }
    EXPECT_FALSE(audio->IsSFXPlaying(dropped));
    EXPECT_EQ(Play("hum"), 2);
    // The call returns the former state, so true shows that Play left interrupts enabled.
    EXPECT_TRUE(OSEnableInterrupts());
    EXPECT_EQ(Level(), 0.0);
}

TEST_F(SoundEffects, GroupsPickTheirMembersByModeAndVaryThePitch)
{
    std::set<std::vector<int32_t>> rounds;
    std::set<int32_t> rolled;
    for (int i = 0; i < 12; ++i) {
        const std::vector round{Play("bag"), Play("bag"), Play("bag")};
        // A shuffled group deals each member once per round, so three plays give 0, 1 and 3 in
        // some order.
        EXPECT_THAT(round, testing::UnorderedElementsAre(0, 1, 3));
        rounds.insert(round);
        rolled.insert(Play("dice"));
        EXPECT_EQ(Play("first"), 1);
    }
    EXPECT_GT(rounds.size(), 2u);
    EXPECT_EQ(rolled, (std::set{0, 1}));
    audio.Run(0.15);

    std::set<bool> directions;
    for (int i = 0; i < 10; ++i) {
        Play("wobble");
        const int offset = static_cast<int>(audio->GetLastVoice()->sampleRate) - 32000;
        // The group's range of -200 to 200 becomes steps of 12 in the sample rate, hence 2400 at
        // most. Every 32 added to the rate raise the 1000 Hz tone by 1 Hz, so +2400 gives 1075 Hz.
        EXPECT_EQ(offset % 12, 0);
        EXPECT_LE(std::abs(offset), 2400);
        EXPECT_NEAR(audio.Listen(0.15).left.Between(0.01, 0.09).Frequency(), 1000.0 + offset / 32.0, 0.2);
        directions.insert(offset < 0);
    }
    EXPECT_EQ(directions.size(), 2u);
}

TEST_F(SoundEffects, DistanceFromTheListenerSetsTheLevelAndDirectionFromTheOriginThePan)
{
    // Pan 32 gives the sides 3/4 and 1/4 of the power, pan 96 0.246 and 0.754; span 64 halves it and 96 leaves 0.754.
    const struct {
        // In the second case the source is at the listener, 25 to the left of the origin: full
        // volume, yet panned left, with sqrt(0.75 x 0.5) = 0.6124. In the third, 25 of 50 units
        // leave half the volume, and in the fourth 37.5 leave a quarter. The last source is at the
        // maximum distance and silent.
        Vector3 listener, source;
        double left, right;
    } cases[] = {
        {{0, 0, 0}, {0.1f, 0, -0.1f}, 0.49, 0.49},
        {{-25, 0, 0}, {-25, 0, 0}, 0.6124, 0.3536},
        {{0, 0, 0}, {25, 0, 0}, 0.3507 * kAtHalf, 0.6140 * kAtHalf},
        {{0, 0, 50}, {0, 0, 12.5f}, 0.6140 * kAtQuarter, 0.6140 * kAtQuarter},
        {{0, 0, 0}, {0, 50, 0}, 0.0, 0.0},
    };
    const _Audio3D start{.maxDistance = 50.0f};
    audio->PlaySFX("hum", false, false, &start, -1.0f);
    for (const auto& c : cases) {
        const _Audio3D listener{.position = {c.listener, 1.0f}};
        const _Audio3D source{.position = {c.source, 1.0f}, .maxDistance = 50.0f};
        audio->SetListenerPositionVelocity(&listener);
        audio->SetPositionVelocity(audio->GetLastVoice(), &source);
        const Sound sound = audio.Listen(0.05);
        EXPECT_NEAR(sound.left.Between(0.03, 0.05).Level() / kAmplitude, c.left, c.left * 0.025);
        EXPECT_NEAR(sound.right.Between(0.03, 0.05).Level() / kAmplitude, c.right, c.right * 0.025);
    }
}

TEST_F(SoundEffects, TheRemoteSpeakerPlaysAtAFixedLevelUntilItsRemoteGoes)
{
    audio->SetCategoryVolume("ambience", 0.0f);
    // Neither the silent category nor the 0.2 passed here changes the level on the remote. The
    // next line shows that a group is refused there.
    EXPECT_EQ(audio->PadPlaySFXBank(1, "main", "hum", 0.2f, false), 2);
    EXPECT_EQ(audio->PadPlaySFXBank(1, "main", "bag", 1.0f, false), -1);
    EXPECT_EQ(audio->GetLastVoice(), nullptr);
    // Remote 0 has no voice of its own, and the hum on remote 1 must not suffer.
    audio->GetHAL()->StopControllerVoices(0);
    EXPECT_NEAR(Level(), kCentred, 30.0);
    audio->GetHAL()->StopControllerVoices(1);
    EXPECT_EQ(Level(), 0.0);
}

TEST_F(SoundEffects, OnlyWetEffectsReverberateAndOnlyWhileThereIsAReverb)
{
    const auto tail = [&](bool wet) {
        audio->PlaySFX("soft", wet, false, nullptr, -1.0f);
        return audio.Listen(1.5).left;
    };
    HALAudio& hal = *audio->GetHAL();
    const Signal withoutReverb = tail(true);
    // Soft is stored at -10 dB and plays 9 dB down when dry, so the full level comes from the wet
    // flag.
    EXPECT_NEAR(withoutReverb.Between(0.01, 0.09).Level(), kCentred, 30.0) << "wet starts at full volume";
    EXPECT_LT(withoutReverb.End(), 0.11);

    hal.SetEffect(EFFECTTYPE{5}, 1.0f);  // falls by 60 dB in a second
    EXPECT_LT(tail(false).End(), 0.11);
    const Signal room = tail(true);
    EXPECT_GT(room.Between(0.2, 0.4).Level(), 50.0);
    EXPECT_NEAR(20.0 * std::log10(room.Between(0.3, 0.5).Level() / room.Between(0.7, 0.9).Level()), 24.0, 4.0);

    hal.ShutdownEffects();
    hal.ShutdownEffects();
    EXPECT_LT(tail(true).End(), 0.11);
    // InitEffects brings the reverb back without another SetEffect, and a second call changes
    // nothing.
    hal.InitEffects();
    hal.InitEffects();
    EXPECT_GT(tail(true).End(), 0.5);
    hal.SetEffect(EFFECTTYPE::None, 1.0f);
    EXPECT_LT(tail(true).End(), 0.11);
}

TEST_F(SoundEffects, CategoryVolumesReachEveryBankButAreReadFromTheCurrentOne)
{
    Play("hum");
    audio.Run(0.01);
    audio->SetCategoryVolume("ambience", 0.25f);
    EXPECT_NEAR(Level(), kCentred * kAtQuarter, 10.0);
    audio->StopAllSFX();

    // This also makes "late" the current bank, and its ambience is still at 1. That is why the hum
    // from "main" plays at full level although the category was set to 0.25 before.
    audio.Load("late", disc::SoundBank{{{"wind", Tone(200.0, 0.01, 100.0), "ambience"}}});
    audio->PlaySFXBank("main", "hum", false, false, nullptr, -1.0f);
    EXPECT_NEAR(Level(), kCentred, 30.0);
    audio->SetCategoryVolume("ambience", 0.5f);
    EXPECT_EQ(audio->FindCategory("main", "ambience")->volume, 0.5f);

    // Between the limits the volume is 10 to the power of 0.03 x decibels, so -10 gives 0.501. It
    // is held between 0.001 and 1, and NAN gets the floor.
    const float scale[][2] = {{6, 1}, {-10, 0.5011872f}, {-20, 0.2511886f}, {-150, 0.001f}, {NAN, 0.001f}};
    for (const auto& [decibels, volume] : scale)
        EXPECT_FLOAT_EQ(ZRAudio::DBToVol(decibels), volume);
}

TEST_F(SoundEffects, FadesMoveAtOneOverTheirDurationAndComeBackToTheSavedVolume)
{
    Play("hum");
    audio->SetCategoryVolume("sfx", 0.25f);
    // Null stands for all categories, and -1 for the usual target: silence on the way out, the
    // saved volume on the way in. At 1 / 2 per second, ambience passes 0.5 after 1 s and 0.25
    // after 1.5 s.
    audio->FadeOutCategory(nullptr, 2.0f, -1.0f);
    const Signal heard = audio.Listen(1.9).left;
    EXPECT_NEAR(heard.Between(1.0, 1.02).Level(), kCentred * kAtHalf, 50.0);
    EXPECT_NEAR(heard.Between(1.5, 1.52).Level(), kCentred * kAtQuarter, 25.0);
    EXPECT_EQ(Volume("sfx"), 0.0f);

    audio->FadeInCategory("sfx", 0.01f, -1.0f);
    audio.Run(0.2);
    EXPECT_EQ(Volume("sfx"), 0.0f) << "a category that is fading ignores another fade";
    EXPECT_EQ(Level(), 0.0);

    audio->FadeInCategoryAllBanks(nullptr, 2.0f, -1.0f);
    audio.Run(1.0);
    // Coming back at the same rate, sfx has stopped at its saved 0.25, while ambience is half way
    // to 1.
    EXPECT_EQ(Volume("sfx"), 0.25f);
    EXPECT_NEAR(Volume("ambience"), 0.5f, 1e-4f);
    audio.Run(1.1);
    EXPECT_NEAR(Level(), kCentred, 30.0);

    // Only the form for all banks fades a category that is at its target already: from silence, and 0.1 s at once.
    audio->FadeInCategory("sfx", 1.0f, -1.0f);
    audio->FadeInCategoryAllBanks("ambience", 1.0f, -1.0f);
    audio->Update();
    EXPECT_EQ(Volume("sfx"), 0.25f);
    EXPECT_FLOAT_EQ(Volume("ambience"), 0.1f);

    audio->FadeOutCategory("sfx", NAN, 0.125f);
    audio->Update();
    EXPECT_EQ(Volume("sfx"), 0.125f) << "a fade that could never end does so at once";
}

TEST_F(SoundEffects, ShutdownWhilePlayingLeavesAHarmlessService)
{
    Play("hum");
    audio.Run(0.01);
    // One hum is sounding and this one waits for its first frame; Shutdown has to end both.
    Play("hum");
    audio->Shutdown();
    EXPECT_EQ(Level(), 0.0);
    EXPECT_FALSE(audio->Update());
    EXPECT_EQ(audio->GetLastVoice(), nullptr);
    EXPECT_EQ(Play("hum"), -1);
    audio->Release(audio->HoldAll());
    audio->StopSFX("hum");
}

}  // namespace
