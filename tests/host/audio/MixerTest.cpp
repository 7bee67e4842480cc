/*
 * Runs voices through AX and MIX on a test host and compares the recorded sound sample for sample.
 * Prepare sets a voice up without starting it; Play starts it, lets 10 ms pass and frees it, so a
 * voice serves for one Play. The later tests look at which voice is given up when none is left, at
 * a voice that goes on after a long stop, and at a callback chained to the DMA.
 */
#include "host/audio/AI.h"
#include "host/audio/AX.h"
#include "host/audio/MIX.h"
#include "host/audio/SoundOutput.h"
#include "host/os/Interrupt.h"
#include "tests/support/TestAudio.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;

/// One frame whose samples each add their nibble, times 256, to the sample before: 1, 2, 3, -1 and then zeros.
constexpr uint8_t kSteps[] = {0x08, 0x12, 0x3F, 0, 0, 0, 0, 0};

class HostMixer : public testing::Test {
protected:
    // The host member is built before this body runs, so the three libraries start up on a host
    // that is already there.
    HostMixer()
    {
        AIInit();
        AXInit();
        MIXInit();
    }

    /// A voice on the first four samples of kSteps, hard left.
    static AXVoice* Prepare(bool looped)
    {
        AXVoice* voice = AXAcquireVoice(15, nullptr, nullptr);
        // Addresses count nibbles: 0 and 1 are the header byte 0x08, whose scale is 256, and the
        // samples are 2 to 5. The coefficient 2048 stands for 1.0 of the sample before, which
        // gives 256, 768, 1536 and 1280.
        AXSetVoiceAddr(voice, {kSteps, looped, 2, 5, 2});
        AXSetVoiceAdpcm(voice, {.coefficients = {2048, 0}});
        MIXInitChannel(voice, {.pan = 0});
        return voice;
    }

    /// The first samples of the voice, in units of 128.
    static std::vector<int> Play(AXVoice* voice, size_t count)
    {
        const SoundRecording recording;
        AXSetVoiceState(voice, AXVoiceState::Running);
        host::Sleep(10 * host::kTicksPerMillisecond);
        AXFreeVoice(voice);
        const Sound sound = recording.Finish();
        EXPECT_EQ(sound.right.Peak(), 0);
        std::vector<int> values;
        // A voice is heard one audio frame after it starts, so that much of the recording is
        // skipped.
        for (size_t i = 0; i < count; ++i)
            values.push_back(sound.left.samples.at(host::kAudioFrameSamples + i) / 128);
        return values;
    }

    TestHost host;
};

TEST_F(HostMixer, VoicesEndLoopAndResampleToTheSample)
{
    // The sums 1, 3, 6 and 5, times 256, are 2, 6, 12 and 10 in units of 128. An ordinary loop
    // starts again from a sum of 0, hence 2 and 6 once more.
    EXPECT_THAT(Play(Prepare(false), 6), ElementsAre(2, 6, 12, 10, 0, 0));
    EXPECT_THAT(Play(Prepare(true), 6), ElementsAre(2, 6, 12, 10, 2, 6));

    AXVoice* streaming = Prepare(true);
    AXSetVoiceType(streaming, AXVoiceType::Stream);
    // A stream carries its sum over the loop: 5 + 1 = 6 and 6 + 2 = 8 are heard as 12 and 16.
    EXPECT_THAT(Play(streaming, 6), ElementsAre(2, 6, 12, 10, 12, 16));

    AXVoice* slow = Prepare(false);
    AXSetVoiceSrcRatio(slow, 0.5f);
    // At half speed a value midway between neighbours comes before each sample, starting from
    // silence: 1 between 0 and 2, then 4 between 2 and 6.
    EXPECT_THAT(Play(slow, 8), ElementsAre(1, 2, 4, 6, 9, 12, 11, 10));
}

TEST_F(HostMixer, TheOldestVoiceOfALowerPriorityIsDropped)
{
    static void* dropped = nullptr;
    std::vector<AXVoice*> voices;
    for (uint32_t i = 0; i < AX_MAX_VOICES; ++i)
        voices.push_back(AXAcquireVoice(
            i < 10 ? 31 : 15, [](void* voice) { dropped = voice; }, nullptr));

    // An equal priority takes no voice away, so this fails without a callback. Priority 31 then
    // gets number 10, the first that was acquired with 15.
    EXPECT_EQ(AXAcquireVoice(15, nullptr, nullptr), nullptr);
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(AXAcquireVoice(31, nullptr, nullptr), voices[10]);
    EXPECT_EQ(dropped, voices[10]);
}

TEST_F(HostMixer, OnlyAVoiceThatGoesOnAfterALongStopWaitsAFrame)
{
    // 10 ms played, stopped for a second, then on again: in samples of the recording, 32 to the millisecond.
    constexpr int64_t kGoesOn = 1010 * 32;
    constexpr int64_t kNtscFrame = 533;  // 32000 * 1001 / 60000, rounded down
    const struct {
        const char* what;
        bool newSound;
        int64_t firstHeard;
    } kCases[] = {
        {"the same sound, from where it stood", false, kGoesOn + host::kAudioFrameSamples + kNtscFrame},
        {"a new sound on the same voice", true, kGoesOn + host::kAudioFrameSamples},
    };
    for (const auto& [what, newSound, firstHeard] : kCases) {
        AXVoice* voice = Prepare(true);
        const SoundRecording recording;
        AXSetVoiceState(voice, AXVoiceState::Running);
        host::Sleep(10 * host::kTicksPerMillisecond);
        AXSetVoiceState(voice, AXVoiceState::Stopped);
        host::Sleep(1000 * host::kTicksPerMillisecond);
        // These are the addresses the voice already had: setting them again is enough to make the
        // sound new.
        if (newSound)
            AXSetVoiceAddr(voice, {kSteps, true, 2, 5, 2});
        AXSetVoiceState(voice, AXVoiceState::Running);
        host::Sleep(50 * host::kTicksPerMillisecond);
        AXFreeVoice(voice);

        const Samples left = recording.Finish().left.samples;
        // The search starts after the first 10 ms of sound. The loop has no zero sample, so the
        // first other than zero is where the voice comes back.
        const int64_t silentFrom = 10 * 32 + host::kAudioFrameSamples;
        const auto heard = std::find_if(left.begin() + silentFrom, left.end(), [](int16_t x) { return x != 0; });
        EXPECT_EQ(heard - left.begin(), firstHeard) << what;
    }
}

/// Does what a movie does: takes the block of the callback before, and plays it with 1000 added on the right.
void ChainToDma()
{
    static AIDCallback previous = nullptr;
    previous = AIRegisterDMACallback([] {
        static host::StereoSample block[host::kAudioFrameSamples];
        previous();
        // The callback before has just given its own block to the DMA, so this address leads to
        // the mixed voices. It must be read before AIInitDMA below replaces it.
        const auto* source = static_cast<const host::StereoSample*>(AIGetDMAStartAddr());
        for (host::StereoSample& sample : block)
            sample = {source++->left, 1000};
        // The block is static because it is still being played after the callback has returned.
        AIInitDMA(block, sizeof block);
    });
    ASSERT_NE(previous, nullptr);
}

TEST_F(HostMixer, AChainedDmaCallbackIsHeardTogetherWithTheVoices)
{
    ChainToDma();
    AXSetVoiceState(Prepare(true), AXVoiceState::Running);
    const SoundRecording recording;
    host::Sleep(20 * host::kTicksPerMillisecond);
    const Sound recorded = recording.Finish();
    // The highest sum in the loop is 6, and 6 * 256 = 1536.
    EXPECT_EQ(recorded.left.Peak(), 1536);
    EXPECT_EQ(recorded.right.Peak(), 1000);

    // A device mixes the voices itself, and must not get them a second time through the DMA.
    host::ConnectSoundDevice(256);
    std::vector<host::StereoSample> buffer(256);
    for (int i = 0; i < 10; ++i) {
        // 8 ms at 32 samples to the millisecond are the 256 that one pull takes.
        host::Sleep(8 * host::kTicksPerMillisecond);
        host::PullSound(buffer);
    }
    // Voices mixed twice would peak at 3072, while the 1000 on the right, which only the DMA
    // carries, must still arrive.
    EXPECT_EQ(Sound(buffer).left.Peak(), 1536);
    EXPECT_EQ(Sound(buffer).right.samples, Samples(256, 1000));
}

}  // namespace
