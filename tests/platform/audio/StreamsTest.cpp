/*
 * Plays encoded streams through the audio system and compares what leaves the mixer with a
 * reference decoding. AddSong writes known noise to the disc folder and hands back the encoded
 * bytes; a test decodes these with DecodeWithFfmpeg, starts the stream with Play and looks for the
 * samples in a recording with Holds. Calls such as Listen, Run and host::Sleep let time pass, so a
 * test asks for a stream first and checks its state only after one of them. The Streams fixture
 * works with plain tones instead, for levels, names, pauses and holds.
 */
#include "host/audio/AX.h"
#include "host/audio/SoundDevice.h"
#include "host/audio/SoundOutput.h"
#include "host/os/Interrupt.h"
#include "host/os/OSThread.h"
#include "host/storage/DiscDrive.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/HALAudio.h"
#include "platform/storage/Device.h"
#include "platform/util/Report.h"
#include "tests/support/TestAudio.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using testing::HasSubstr;

// Half of the ring that a stream plays from. A frame decodes to 14 samples, so at 32,000 samples a
// second a block lasts 8192 * 14 / 32000 = 3.584 s.
constexpr size_t kFramesInBlock = 8192;
constexpr size_t kFramesInBeat = 1143;
// 1143 * 14 = 16002 samples, or 0.5000625 s: a beat is close to half a second but a whole number
// of frames, so that a click can open a frame.
constexpr double kBeat = kFramesInBeat * 14.0 / host::kSampleRate;
constexpr size_t kFiveMinutes = 600 * kFramesInBeat;  // in frames
constexpr int kClickThreshold = 8000;
constexpr double kStartDelay = 0.003;

/// Leans heavily on the sample before, so that a decoder that loses its history goes wrong.
constexpr host::adpcm::Coefficients kCoefficients{1900, 0};

/// Soft noise that never repeats, with a click on every beat.
disc::Bytes NoiseWithClicks(size_t frames)
{
    // A frame takes 8 bytes and holds 14 samples.
    disc::Bytes bytes(frames * 8);
    // The seed is fixed, so a short run is the beginning of a longer one. The test of stream ends
    // relies on this: it decodes the longest stream once and compares the others with its first
    // samples.
    uint64_t noise = 1;
    uint8_t* frame = bytes.data();
    for (size_t i = 0; i < frames; ++i, frame += 8) {
        noise = noise * 6364136223846793005u + 1442695040888963407u;
        // Frame 0 and each 1143rd after it carry the click. In the others the low byte is fixed
        // and only the seven bytes above it are random, so the noise cannot change a frame's first
        // byte on a little-endian host.
        const uint64_t content = i % kFramesInBeat ? (noise & ~uint64_t{0xFF}) | 0x04 : 0x400C;
        std::memcpy(frame, &content, sizeof content);
    }
    return bytes;
}

/// Puts the noise on the disc as both channels of the stream "song", which then comes out of the mixer unchanged.
disc::Bytes AddSong(const TestAudio& audio, size_t frames)
{
    const disc::Bytes channel = NoiseWithClicks(frames);
    audio.data.Write("audio/streams/song.adp", disc::WriteEncodedStream(channel, channel, kCoefficients));
    // A test may call this again with another length. The file is then replaced, but the bank
    // stays loaded, since it refers to the stream by name and not by size.
    if (!audio->FindStreamBank("songs"))
        audio.Load("songs", disc::StreamBank{{{"song", "song", "music"}}});
    return channel;
}

_AudioStream* Play(const TestAudio& audio, const char* name, bool loop = false)
{
    return audio->PlayStream(name, loop, false, nullptr, ZRAudio::kDefaultVolume);
}

/// Whether `expected` is in the signal, sample for sample, from that time on.
bool Holds(const Signal& signal, double time, std::span<const int16_t> expected)
{
    // Rounded, because a time such as 0.003 s has no exact binary form: 0.003 * 32000 must give
    // sample 96 and not 95.
    const auto first = static_cast<size_t>(std::lround(time * host::kSampleRate));
    // The length is checked first, so a recording that is too short gives false and memcmp never
    // reads beyond its end.
    return first + expected.size() <= signal.samples.size() &&
           std::memcmp(signal.samples.data() + first, expected.data(), expected.size_bytes()) == 0;
}

TEST(StreamTiming, FiveMinutesPlaySampleForSampleAndOnTheTimersBeat)
{
    const TestAudio audio;
    const Samples expected = DecodeWithFfmpeg(AddSong(audio, kFiveMinutes), kCoefficients);
    Play(audio, "song");
    // The song lasts 600 * 0.5000625 = 300.04 s. The recording runs a little longer, so that the
    // stream has ended and is gone by the last check.
    const Signal heard = audio.Listen(300.2).left;
    EXPECT_TRUE(Holds(heard, kStartDelay, expected));

    const std::vector<double> clicks = heard.Onsets(kClickThreshold, 0.1);
    ASSERT_EQ(clicks.size(), 600u);
    // The last click is beat 599, counted from 0. The tolerance of 0.0001 s is about three
    // samples, so even a tiny error in the rate would show after five minutes.
    EXPECT_NEAR(clicks.back(), kStartDelay + 599 * kBeat, 0.0001);
    EXPECT_EQ(audio->GetStreamPtr(0), nullptr);
}

TEST(StreamTiming, TheFirstSampleComesEquallySoonWheneverItIsAskedFor)
{
    const TestAudio audio;
    AddSong(audio, 100);
    for (int i = 0; i < 8; ++i) {
        // An odd step, so that the eight requests fall at different points of the mixer's cycle.
        // The song of 100 frames lasts 44 ms and is over within the 0.1 s that is heard, which
        // frees its name for the next round.
        host::Sleep(host::SecondsToTicks(0.00043));
        Play(audio, "song");
        EXPECT_EQ(audio.Listen(0.1).left.Start(), kStartDelay);
    }
}

TEST(StreamTiming, AStreamEndsWithItsDataWhereverInTheRingThatIs)
{
    const TestAudio audio;
    constexpr size_t kBlock = kFramesInBlock;
    const Samples longest = DecodeWithFfmpeg(NoiseWithClicks(3 * kBlock + 1), kCoefficients);
    // The lengths lie on and next to the borders of the blocks: 8192 frames fill half the ring,
    // 16384 fill all of it, and 24577 go round it and end one frame into a block.
    for (const size_t frames :
         {size_t{1}, kBlock, kBlock + 1, 2 * kBlock - 1, 2 * kBlock, 2 * kBlock + 1, 3 * kBlock + 1}) {
        SCOPED_TRACE(frames);
        AddSong(audio, frames);
        const Samples expected(longest.data(), longest.data() + 14 * frames);
        const double end = kStartDelay + Signal{expected}.Duration();
        Play(audio, "song");
        const Signal heard = audio.Listen(end + 0.03).left;
        EXPECT_TRUE(Holds(heard, kStartDelay, expected));
        EXPECT_EQ(audio->GetStreamPtr(0), nullptr);

        const Signal after = heard.Between(end, end + 0.03);
        // Sorting by the negated magnitude means that the magnitude never rises. A last sample
        // that fades to nothing passes, while old noise from the ring would go up and down within
        // these 0.5 ms, or 16 samples.
        EXPECT_TRUE(std::ranges::is_sorted(after.Between(0.0, 0.0005).samples, {}, [](int s) { return -std::abs(s); }))
            << "nothing old is played from the ring";
    }
}

/// A sound device whose clock is off, and whose calls come up to 4 ms late.
class SimulatedDevice {
public:
    static constexpr uint32_t kBuffer = host::kDeviceBufferSamples;

    // The period is the true length of one buffer in seconds. A speed of 0.999 makes it 0.1%
    // longer than the buffer's nominal length.
    explicit SimulatedDevice(double speed) : m_period(kBuffer / (host::kSampleRate * speed))
    {
        host::ConnectSoundDevice(kBuffer);
        // The first call starts the chain; from then on Pull raises the next one itself.
        m_call.Raise();
    }

    /// When each click was played, on the time base.
    std::vector<double> clicks;
    double slowestRate = 1.0;
    double fastestRate = 1.0;

private:
    void Pull()
    {
        host::StereoSample buffer[kBuffer];
        host::PullSound(buffer);
        const double rate = host::ClockRate();
        slowestRate = std::min(slowestRate, rate);
        fastestRate = std::max(fastestRate, rate);

        // The buffer counts as played from when the call was due, not from when it came, so the
        // simulated lateness does not show up as jitter in the clicks.
        const double start = host::TicksToSeconds(host::Now()) - m_lateness;
        for (uint32_t i = 0; i < kBuffer; ++i) {
            // A click stays above the threshold for several samples. The gap of 0.1 s lets only
            // the first of them in, and is far shorter than the half second to the next click.
            if (buffer[i].left > kClickThreshold && (clicks.empty() || start > clicks.back() + 0.1))
                clicks.push_back(start + static_cast<double>(i) / host::kSampleRate);
        }

        // Goes through 3, 1, 4, 2 and 0 ms and then starts over.
        const double lateness = 0.001 * (++m_calls * 3 % 5);
        // The lateness of this call is taken off again, so that it does not add up: after 3 ms and
        // then 1 ms the wait is the period minus 2 ms. Multiplying by the rate turns the device's
        // seconds into time on the adjusted clock.
        m_call.RaiseAfter(host::SecondsToTicks((m_period + lateness - std::exchange(m_lateness, lateness)) * rate));
    }

    double m_period;
    double m_lateness = 0.0;
    int m_calls = 0;
    // The interrupt keeps a pointer to this object, which therefore has to stay where it was made.
    host::Interrupt m_call{[](void* device) { static_cast<SimulatedDevice*>(device)->Pull(); }, this};
};

class StreamDrift : public testing::TestWithParam<double> {};

TEST_P(StreamDrift, TheTimerFollowsADeviceWhoseClockIsOff)
{
    const TestAudio audio;
    AddSong(audio, kFiveMinutes);
    SimulatedDevice device(GetParam());
    // The device pulls sound for 0.6 s before the song is asked for, so its first calls are not
    // part of the measured beats.
    audio.Run(0.6);

    const double started = host::TicksToSeconds(host::Now());
    Play(audio, "song");
    host::Sleep(host::SecondsToTicks(300.2));
    ASSERT_EQ(device.clicks.size(), 600u);
    EXPECT_LT(device.clicks[0] - started, 0.016);
    double worst = 0.0;
    // Compares with the first click and not with the one before, so that a small error in each
    // beat adds up. A clock that did not follow would be off by 0.001 * 299.5 s = 0.3 s at the
    // end, sixty times the limit.
    for (size_t beat = 0; beat < device.clicks.size(); ++beat)
        worst = std::max(worst, std::abs(device.clicks[beat] - device.clicks[0] - static_cast<double>(beat) * kBeat));
    EXPECT_LT(worst, 0.005);
    // The correction has to stay gentle: the device is off by 0.1%, and the clock may be bent by
    // less than 0.5% to follow it.
    EXPECT_GT(device.slowestRate, 0.995);
    EXPECT_LT(device.fastestRate, 1.005);
    RecordProperty("worst microseconds", static_cast<int>(worst * 1e6));
}

INSTANTIATE_TEST_SUITE_P(SlowAndFast, StreamDrift, testing::Values(0.999, 1.001));

TEST(SoundDevice, MusicPlaysOnThroughAStallOfTheGame)
{
    // SDL's "disk" driver is a device on a thread of its own that plays into a file.
    const TempFolder folder;
    // Both variables have to be set before TestAudio is made, which is when the device is opened.
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", folder.Path("device").c_str(), true);
    Samples expected;
    {
        const TestAudio audio({.unattended = false});
        expected = DecodeWithFfmpeg(AddSong(audio, kFramesInBeat), kCoefficients);
        Play(audio, "song");
        audio.Run(0.1);
        // From here to the end of the loop below nothing runs the game, so whatever the file gains
        // was played by the device's own thread. 12800 bytes are 3200 stereo samples of 4 bytes,
        // or 0.1 s. Waiting for the size and not for a time lets a slow machine pass too.
        const int64_t before = std::filesystem::file_size(folder.Path("device"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (std::filesystem::file_size(folder.Path("device")) - before < 12800)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (audio->GetStreamPtr(0))
            audio.Run(0.01);
    }
    // Read only after TestAudio has gone out of scope and can write no more to the file.
    const std::vector<uint8_t> played = folder.Read("device");
    const Sound sound({reinterpret_cast<const host::StereoSample*>(played.data()), played.size() / 4});
    // How much silence comes before the song depends on real threads, so the comparison begins at
    // the first sound.
    EXPECT_TRUE(Holds(sound.left, sound.left.Start(), expected));
}

TEST(SoundDevice, WithoutOneTheGameSaysSoOnceAndPlaysOn)
{
    setenv("SDL_AUDIODRIVER", "none such", true);
    testing::internal::CaptureStderr();
    const TestAudio audio({.unattended = false});
    AddSong(audio, 200);
    Play(audio, "song");
    EXPECT_GT(audio.Listen(0.2).left.Peak(), kClickThreshold);
    EXPECT_EQ(audio->GetStreamPtr(0), nullptr);
    // The expression has to match the whole output, so a second message would fail as well as
    // none.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("No sound device[^\n]*\n"));
}

TEST(StreamDiscError, AnUnreadableDiscHoldsTheMusicBehindTheErrorScreen)
{
    TestGraphics app;
    app.LoadMainFont();
    const disc::Bytes channel = NoiseWithClicks(1000);
    app.data.Write("audio/streams/song.adp", disc::WriteEncodedStream(channel, channel, kCoefficients));
    app.data.Write("audio/streams/songs.stb", disc::WriteStreamBank({{{"song", "song"}}}));
    ZRAudio& audio = *g_App->audio;
    audio.Init(kDiscDevice);
    audio.LoadStreamBank("songs", "songs");

    const SoundRecording recording;
    audio.PlayStream("song", false, false, nullptr, ZRAudio::kDefaultVolume);
    host::Sleep(host::SecondsToTicks(0.1));
    host::SetDiscCondition(host::DiscCondition::Unreadable);
    // Armed before the update, because nothing else makes the disc readable and the test itself
    // does not go on until Update returns.
    host::Interrupt wipeTheDisc([] { host::SetDiscCondition(host::DiscCondition::Readable); });
    wipeTheDisc.RaiseAfter(host::SecondsToTicks(0.1));
    audio.Update();
    host::Sleep(host::SecondsToTicks(0.5));

    const Signal heard = recording.Finish().left;
    const Samples expected = DecodeWithFfmpeg(channel, kCoefficients);
    // The hold lasts 0.1 s, so silence of 0.09 s separates two onsets: the start of the song and
    // its return.
    const std::vector<double> starts = heard.Onsets(0, 0.09);
    ASSERT_EQ(starts.size(), 2u);
    // 0.1 s were played before the hold, which is 3200 samples. The music has to go on with the
    // very next one.
    EXPECT_TRUE(Holds(heard, starts[1], std::span(expected).subspan(3200)));
}

TEST(StreamDiscError, AStreamThatIsStartingWaitsForTheDiscAndOneThatPlaysStops)
{
    const TestAudio audio;
    AddSong(audio, 3 * kFramesInBlock);
    host::SetDiscCondition(host::DiscCondition::Ejected);
    Play(audio, "song");
    // Silent but still there: a stream whose first read cannot be done yet is kept.
    EXPECT_EQ(audio.Listen(0.5).left.Peak(), 0);
    ASSERT_TRUE(audio->GetStreamPtr(0));
    host::SetDiscCondition(host::DiscCondition::Readable);
    EXPECT_GT(audio.Listen(0.5).left.Peak(), kClickThreshold);

    // The third block is asked for once the voices are in the second half of their ring, 3.58 s in.
    host::SetDiscCondition(host::DiscCondition::Ejected);
    // 0.5 s were heard since the disc came back, so this reaches 3.4 s, just before the third
    // block is needed. The next 0.3 s pass 3.58 s, the read fails and the stream is removed.
    audio.Run(2.9);
    EXPECT_TRUE(audio->GetStreamPtr(0));
    audio.Run(0.3);
    EXPECT_EQ(audio->GetStreamPtr(0), nullptr);
    EXPECT_EQ(audio.Listen(0.1).left.Peak(), 0);
    host::SetDiscCondition(host::DiscCondition::Readable);
}

// Each of the two files has its tone in one channel and silence in the other, so the levels on
// both sides show how a single channel is spread. The bank "main" has a group, "any", whose member
// "far" belongs to the bank "extra". Level lets 40 ms pass, which counts when a tone lasts only
// 0.2 s.
class Streams : public testing::Test {
protected:
    Streams()
    {
        // 6400 samples are 0.2 s, as long as the tone in the other channel. The second file does
        // the same with 8820 samples at 44,100 a second.
        const Samples silence(6400);
        audio.data.Write("audio/streams/left.adp", disc::WriteStream(Tone(1000.0, 0.2, 20000.0), silence));
        audio.data.Write("audio/streams/right.adp",
                         disc::WriteStream(Samples(8820), Tone(500.0, 0.2, 20000.0, 44100), 44100));
        audio.Load("extra", disc::StreamBank{{{"far", "right", "music"}}});
        audio.Load("main", disc::StreamBank{.streams = {{"left", "left", "music"}, {"soft", "right", "music", -10.0f}},
                                            .groups = {{"any", {"far"}}, {"none", {}}}});
    }

    /// The level of the left channel from 20 to 40 ms from now.
    double Level() const { return audio.Listen(0.04).left.Between(0.02, 0.04).Level(); }

    TestAudio audio;
};

TEST_F(Streams, BothChannelsPlayFromTheMiddleAtTheStreamsRateAndVolume)
{
    // About -9 dB. The table expects it for a volume of -10 in the bank, for a category at 0.5 and
    // for a place at half the greatest distance.
    constexpr double kAtHalf = 0.3548;
    // Off to the left, 5 of at most 10 away. The levels expected for it, 12247 and 7071, have the
    // same summed power as 10000 on both sides, before the distance is applied.
    const _Audio3D halfway{.position = {-5.0f, 0.0f, 0.0f, 1.0f}, .maxDistance = 10.0f};
    const struct {
        const char* name;
        bool wet;
        const _Audio3D* place;
        float volume, category;
        double left, right, hertz;
    } cases[] = {
        {"left", false, nullptr, -1.0f, 1.0f, 10000.0, 10000.0, 1000.0},
        {"soft", false, nullptr, -1.0f, 1.0f, 10000.0 * kAtHalf, 10000.0 * kAtHalf, 500.0},
        {"soft", false, nullptr, 1.0f, 0.5f, 10000.0 * kAtHalf, 10000.0 * kAtHalf, 500.0},
        {"soft", true, nullptr, -1.0f, 0.5f, 10000.0, 10000.0, 500.0},
        {"left", false, &halfway, -1.0f, 1.0f, 12247.0 * kAtHalf, 7071.0 * kAtHalf, 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        audio->SetCategoryVolume("music", c.category);
        ASSERT_TRUE(audio->PlayStream(c.name, false, c.wet, c.place, c.volume));
        // Longer than the 0.2 s of the tone, so the stream is over and its name is free for the
        // next case.
        const Sound sound = audio.Listen(0.25);
        EXPECT_NEAR(sound.left.Between(0.02, 0.18).Level(), c.left, c.left * 0.015);
        EXPECT_NEAR(sound.right.Between(0.02, 0.18).Level(), c.right, c.right * 0.015);
        // Proves that the file's own rate is used: played at 32,000 samples a second, the 500 Hz
        // tone would come out at 363 Hz.
        EXPECT_NEAR(sound.left.Between(0.02, 0.18).Frequency(), c.hertz, 0.1);
    }
}

TEST_F(Streams, NamesAreLookedUpAcrossBanksAndPlayOnceEach)
{
    EXPECT_FALSE(audio->PlayStream("main", "any", false, false, nullptr, -1.0f)) << "its member is in another bank";
    EXPECT_FALSE(Play(audio, "none") || Play(audio, "Left") || Play(audio, nullptr));
    // Without a bank's name the group's member is searched for in the other banks too, so the same
    // group that failed above now plays.
    EXPECT_EQ(Play(audio, "any")->id, 0u);
    EXPECT_FALSE(Play(audio, "any"));
    // "far" is already sounding, but under the name "any". Only the name that was asked for is
    // refused a second time.
    EXPECT_EQ(audio->PlayStream("extra", "far", false, false, nullptr, -1.0f)->id, 1u);
    EXPECT_TRUE(audio->EndStream("any"));
    EXPECT_FALSE(audio->EndStream("any"));
    // An id is not unique: "far" still has 1 when "left" is given it too, and the lookup by id
    // then finds "far".
    EXPECT_EQ(Play(audio, "left")->id, 1u);
    EXPECT_EQ(audio->FindStream(1u), audio->FindStream("far"));

    audio->UnloadStreamBank("MAIN");  // ends the bank's streams, but only its exact name unloads it
    EXPECT_FALSE(audio->FindStream("left"));
    EXPECT_TRUE(audio->FindStream("far") && audio->FindStreamBank("main"));
    audio->UnloadAllStreamBanks();
    EXPECT_EQ(Level(), 0.0);
}

TEST_F(Streams, ABanksNameFillsItsFieldOfThirtyOneCharactersAndALongerOneIsFoundOnlyCut)
{
    ASSERT_TRUE(audio->LoadStreamBank("a_name_of_twenty-one", "main"));
    EXPECT_TRUE(audio->FindStreamBank("a_name_of_twenty-one"));
    ASSERT_TRUE(audio->LoadStreamBank("a_bank_name_much_longer_than_its_field", "main"));
    EXPECT_FALSE(audio->FindStreamBank("a_bank_name_much_longer_than_its_field"));
    const _StreamBankHeader* bank = audio->FindStreamBank("a_bank_name_much_longer_than_it");
    ASSERT_TRUE(bank);
    EXPECT_STREQ(bank->name.Text(), "a_bank_name_much_longer_than_it");
    // The cut name serves for playing from the bank too, not just for finding it.
    EXPECT_TRUE(audio->PlayStream("a_bank_name_much_longer_than_it", "left", false, false, nullptr, -1.0f));

    // No stream is in this category, so neither fade may touch the tone. The 0.1 s below cover
    // both fades and still leave enough of the tone to measure.
    audio->FadeOutCategoryAllBanks("a_category_much_longer_than_its_field", 0.05f, -1.0f);
    audio->FadeInCategoryAllBanks("a_category_much_longer_than_its_field", 0.05f, -1.0f);
    audio.Run(0.1);
    EXPECT_GT(Level(), 9000.0);

    audio->UnloadStreamBank("a_bank_name_much_longer_than_it");  // and the stream that it started
    EXPECT_FALSE(audio->FindStream("left"));
    EXPECT_TRUE(audio->FindStreamBank("a_name_of_twenty-one"));
}

TEST_F(Streams, APauseLosesAndRepeatsNothing)
{
    // 1000 frames last 0.4375 s, so the pause after 0.1 s falls well inside the song.
    const Samples expected = DecodeWithFfmpeg(AddSong(audio, 1000), kCoefficients);
    const SoundRecording recording;
    const uint32_t id = Play(audio, "song")->id;
    audio.Run(0.1);
    EXPECT_TRUE(audio->PauseStream(id, true));
    audio.Run(1.0);
    // Resuming all streams also frees one that was paused by its id.
    audio->PauseAllStreams(false);
    audio.Run(0.5);

    // After more than half a second, the stream goes on a television frame later, as a song's clock does.
    constexpr double kResumed = 1.103 + 533.0 / host::kSampleRate;
    const Signal heard = recording.Finish().left;
    EXPECT_TRUE(Holds(heard, kStartDelay, std::span(expected).first(3200)));
    EXPECT_EQ(heard.Between(0.103, kResumed).Peak(), 0);
    EXPECT_TRUE(Holds(heard, kResumed, std::span(expected).subspan(3200)));
}

TEST_F(Streams, APauseHoldsForAStreamThatIsStartingOrHasJustEnded)
{
    Play(audio, "left");
    // Comes before the first sample has been played, so the pause has to hold back the start
    // itself.
    audio->PauseAllStreams(true);
    EXPECT_EQ(audio.Listen(0.3).left.Peak(), 0);
    audio->PauseAllStreams(false);
    EXPECT_GT(Level(), 9000.0);

    // Loops, unlike "left", so it is due to start again when the pause comes. The pause has to
    // hold back that restart, while "left" is removed and leaves a single stream in the list.
    Play(audio, "far", true);
    host::Sleep(host::SecondsToTicks(0.3));  // both end, with no update to notice
    audio->PauseAllStreams(true);
    EXPECT_EQ(Level(), 0.0);
    EXPECT_EQ(audio->GetStreamPtr(1), nullptr);
    audio->PauseAllStreams(false);
    EXPECT_NEAR(audio.Listen(0.1).left.Frequency(), 500.0, 5.0);
}

TEST_F(Streams, AHoldResumesOnlyWhatItPaused)
{
    // 10 ms hold ten whole cycles of 1000 Hz, so the loop has no seam that would disturb the
    // level.
    audio.Load("sfx", disc::SoundBank{{{"hum", Tone(1000.0, 0.01, 1000.0)}}});
    audio->PlaySFX("hum", false, true, nullptr, -1.0f);
    const _AudioStream* paused = Play(audio, "left");
    const _AudioStream* running = Play(audio, "far");
    audio->PauseStream(paused->id, true);

    const AudioHold outer = audio->HoldAll();
    // A hold inside another finds nothing left to pause, so releasing it must not wake what the
    // outer one stopped.
    audio->Release(audio->HoldAll());
    EXPECT_EQ(Level(), 0.0);
    audio->Release(outer);
    EXPECT_EQ(paused->state, _AudioStream::State::Paused);
    EXPECT_EQ(running->state, _AudioStream::State::Playing);
    audio->HoldStreams();
    // Only the streams are held now. What remains is the hum, 1000 * 0.7071 = 707 on each side.
    EXPECT_NEAR(Level(), 707.0, 10.0);
}

TEST_F(Streams, ALoopRestartsUntilItsFileIsGone)
{
    Play(audio, "left", true);
    // A new start has to follow 2 ms of quiet, which the tone's own zero crossings never give. The
    // tone lasts 0.2 s and comes back every 0.21 s, so four starts fit into 0.7 s.
    const std::vector<double> starts = audio.Listen(0.7).left.Onsets(1000, 0.002);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[3] - starts[2], 0.21, 0.001);

    // The loop needs the file again at its next start, which then fails. One line is reported and
    // the stream is removed, not tried over and over.
    std::filesystem::remove(audio.data.PathOf("audio/streams/left.adp"));
    testing::internal::CaptureStderr();
    audio.Run(0.5);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("[^\n]*left.adp[^\n]*\n"));
    EXPECT_EQ(audio->GetStreamPtr(0), nullptr);
}

TEST_F(Streams, OneThatIsCutShortSaysSoAndPlaysWhatIsLeft)
{
    disc::Bytes file = disc::WriteStream(Samples(28000, 5000), Samples(28000, 5000));
    // Takes the end off the audio data and leaves the header as it was, so the two disagree.
    file.resize(file.size() - 16);
    audio.data.Write("audio/streams/left.adp", file);
    testing::internal::CaptureStderr();
    Play(audio, "left");
    EXPECT_GT(Level(), 0.0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("left.adp: it is shorter than its header says"));
}

TEST_F(Streams, OneThatCannotStartSaysWhyAndIsRemoved)
{
    // Writes the file, starts it as a loop and returns what was reported. The file can shrink to
    // `sizeOnceOpen` between the opening and the first read, so that errors of either step can be
    // provoked.
    const auto complaintAbout = [&](const disc::Bytes& file, size_t sizeOnceOpen) {
        audio.data.Write("audio/streams/left.adp", file);
        ForgetReportedFiles();  // each case is a disc of its own
        testing::internal::CaptureStderr();
        {
            // With interrupts off, the read cannot finish before the file has been cut.
            const OSInterruptMask holdTheFirstRead;
            Play(audio, "left", true);
            std::filesystem::resize_file(audio.data.PathOf("audio/streams/left.adp"), sizeOnceOpen);
        }
        EXPECT_EQ(Level(), 0.0);
        EXPECT_EQ(audio->GetStreamPtr(0), nullptr);
        return testing::internal::GetCapturedStderr();
    };
    const disc::Bytes good = disc::WriteStream(Samples(140, 500), Samples(140, 500));
    // 100 bytes are too few for the headers. 256 zero bytes are enough, but give a sample rate of
    // 0.
    EXPECT_THAT(complaintAbout(disc::Bytes(100), 100), HasSubstr("left.adp: it ends before"));
    EXPECT_THAT(complaintAbout(disc::Bytes(256), 256), HasSubstr("left.adp: it has an impossible sample rate"));
    EXPECT_THAT(complaintAbout(good, 10), HasSubstr("left.adp: it could not be read"));
    EXPECT_THAT(complaintAbout(good, 100), HasSubstr("left.adp: it could not be read"));
    // What is left could be played, but a loop that starts again after a failed read might fail for ever.
    EXPECT_THAT(complaintAbout(good, 0x60 + 0x40), HasSubstr("left.adp: it could not be read"));

    // Counts from 1 to leave one voice free, which is too few for a stream of two channels. The
    // priority keeps the others from being taken away again.
    for (uint32_t i = 1; i < AX_MAX_VOICES; ++i)
        AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, nullptr);
    EXPECT_FALSE(Play(audio, "far"));
    // Returns whether interrupts were on before, so it also shows that the failed start did not
    // leave them off.
    EXPECT_TRUE(OSEnableInterrupts());
    EXPECT_TRUE(AXAcquireVoice(1, nullptr, nullptr)) << "the one voice that it got is free again";
}

}  // namespace
