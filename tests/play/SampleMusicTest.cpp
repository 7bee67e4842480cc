/*
 * Checks each song of the sample disc for when its notes and events come, how far apart one hand's
 * notes lie and how loud it is. ReadChart decodes a chart file and works out when the game would
 * reach its records, while SampleAudio plays the disc's banks and returns what is heard. The tests
 * compare both with the song's bar times and its recording, in seconds from the start of the song.
 */
#include "disc/formats/ChartWriter.h"
#include "disc/sample/sound/Effects.h"
#include "disc/sample/sound/Songs.h"
#include "platform/util/ByteReader.h"
#include "tests/support/Playthrough.h"
#include "tests/support/TestAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace disc::catalogue;

constexpr double kFrame = 1.0 / 50;  // at its longest
constexpr double kStreamDelay = 0.003;

/// A chart of the sample disc, as the game comes to read it at one record a frame.
struct ReadChart {
    struct Note {
        double time;
        int lane;
        double appears;
    };
    std::vector<Note> notes;
    std::map<Event, std::vector<double>> events;

    ReadChart(const Song& song, Difficulty difficulty, bool withMiniEvent)
    {
        const std::string path = disc::Chart::Path(song.name, song.name, ChartSuffix(difficulty, withMiniEvent));
        std::ifstream file(disc::DiscFolder(SampleDiscFolder()).PathOf(path), std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
        ByteReader in(bytes, std::endian::little);
        double now = 0.0;
        for (uint32_t count = in.U32(); count > 0; --count) {
            const double time = in.F32();
            const int lane = in.I8();
            const int type = in.I8();
            // A record costs a frame even when it is already due. A fifth note of the same time so
            // appears 4 * 0.02 = 0.08 s late, within the 0.1 s that the test allows.
            now += kFrame;
            // From type 6 on, the stored time goes unused: an event comes as soon as it is read.
            // After a record that held the reader up until 9.5 s, it is noted at 9.52 s.
            if (type >= 6)
                events[static_cast<Event>(type)].push_back(now);
            else
                now = std::max(now, time - (type == 1 ? kLeadTime : 0.5));
            if (type == 1)
                notes.push_back({time, lane, now});
        }
        EXPECT_TRUE(in.Ok()) << path;
    }
};

/// The audio service with the sample disc's banks.
class SampleAudio : public TestAudio {
public:
    SampleAudio()
    {
        std::filesystem::copy(disc::DiscFolder(SampleDiscFolder()).PathOf("audio"), data.PathOf("audio"),
                              std::filesystem::copy_options::recursive);
        EXPECT_TRUE((*this)->LoadSoundBank(kSoundBank, kSoundBank));
        EXPECT_TRUE((*this)->SetBank(kSoundBank));
        EXPECT_TRUE((*this)->LoadStreamBank(kStreamBank, kStreamBank));
        EXPECT_TRUE((*this)->SetStreamBank(kStreamBank));
    }

    /// From the stream's first sample.
    Signal Hear(const char* stream, double seconds) const
    {
        EXPECT_TRUE((*this)->PlayStream(stream, false, false, nullptr, -1.0f));
        // With the delay cut off, a time in the result is a time in the song, which the onset
        // search relies on. The extra 0.1 s of listening covers the delay and the 0.01 s kept at
        // the end.
        return Listen(seconds + 0.1).left.Between(kStreamDelay, kStreamDelay + seconds + 0.01);
    }

    int PeakOf(const char* effect) const
    {
        EXPECT_GE((*this)->PlaySFX(effect, false, false, nullptr, -1.0f), 0) << effect;
        return Listen(3.1).left.Peak();
    }
};

class SampleSong : public testing::TestWithParam<size_t> {
protected:
    const Song& song = kSongs[GetParam()];
};

INSTANTIATE_TEST_SUITE_P(, SampleSong, testing::Range(size_t{0}, kSongs.size()),
                         [](const auto& test) { return kSongs[test.param].name; });

TEST_P(SampleSong, ChartsCanBePlayedByHandAndGrowHarder)
{
    EXPECT_GE(song.Length(), 60.0);
    EXPECT_LE(song.Length(), 90.0);
    for (const bool withMiniEvent : {false, true}) {
        size_t easierCount = 0;
        for (const Difficulty difficulty : kDifficulties) {
            SCOPED_TRACE(ChartSuffix(difficulty, withMiniEvent));
            const ReadChart chart(song, difficulty, withMiniEvent);
            // Relies on kDifficulties going from easy to hard. After a chart of 80 notes the next
            // needs more than 80 * 5 / 4 = 100.
            EXPECT_GT(chart.notes.size(), std::max<size_t>(50, easierCount * 5 / 4));
            easierCount = chart.notes.size();

            // A hand needs 0.25 s between swings, also after a late one.
            const double handGap = difficulty == Difficulty::Easy ? 0.75 : 0.35;
            std::array<double, 2> lastOfHand{};
            std::array<size_t, 4> laneCounts{};
            for (const ReadChart::Note& note : chart.notes) {
                // at() throws for a lane outside 0 to 3, before the lane picks a hand below.
                ++laneCounts.at(note.lane);
                // Lanes 0 and 2 are one hand's, 1 and 3 the other's. The exchange stores this
                // note's time and gives back that hand's last one, which is 0 for its first note.
                EXPECT_GE(note.time - std::exchange(lastOfHand[note.lane % 2], note.time), handGap) << note.time;
                EXPECT_GE(note.time - note.appears, kLeadTime - 0.1) << note.time;
            }
            EXPECT_GE(std::ranges::min(laneCounts), 5u);
            EXPECT_NEAR(chart.notes.back().time, song.TimeOfBar(song.lastBar), 0.001);
        }
    }
}

TEST_P(SampleSong, EventsComeOnTimeAndTheMiniEventHasTheBreakToItself)
{
    const std::pair<Event, double> moments[] = {
        {Event::Count, song.kFirstBeat},
        {Event::Intro, song.TimeOfBar(1)},
        {Event::MiniExplain, song.TimeOfBar(song.breakBar)},
        {Event::MiniStart, song.TimeOfBar(song.MiniStartBar())},
        {Event::MiniStop, song.TimeOfBar(song.MiniStopBar())},
        {Event::Ending, song.TimeOfBar(song.lastBar)},
        {Event::Over, song.Length()},
    };
    for (const Difficulty difficulty : kDifficulties) {
        const ReadChart chart(song, difficulty, true);
        // The window runs from the moment itself to 0.1 s after it, so an event may be a little
        // late but not early.
        for (const auto& [event, time] : moments)
            EXPECT_NEAR(chart.events.at(event).front(), time + 0.05, 0.05) << static_cast<int>(event);
        for (const ReadChart::Note& note : chart.notes) {
            EXPECT_TRUE(note.time < song.TimeOfBar(song.breakBar) || note.appears > chart.events.at(Event::MiniStop)[0])
                << note.time;
        }
        EXPECT_FALSE(ReadChart(song, difficulty, false).events.contains(Event::MiniStart));
    }
}

TEST_P(SampleSong, EveryNoteFallsOnAnOnsetOfTheStream)
{
    const Signal heard = SampleAudio().Hear(song.name, song.Length());
    for (const Difficulty difficulty : kDifficulties) {
        std::vector<double> errors;
        // The loop binds to a member of the temporary chart, which keeps the whole chart alive
        // until the loop ends.
        for (const ReadChart::Note& note : ReadChart(song, difficulty, false).notes) {
            const Onset onset = FindOnset(heard, note.time);
            EXPECT_GT(onset.rise, 3.0) << note.time;
            errors.push_back(std::abs(onset.offset));
        }
        std::ranges::sort(errors);
        // The median is held to a tighter bound than the worst note, so a few soft onsets pass but
        // a shift of the whole chart does not.
        EXPECT_LE(errors[errors.size() / 2], 0.003);
        EXPECT_LE(errors.back(), 0.015);
    }
}

TEST_P(SampleSong, SurvivesEncoding)
{
    EXPECT_GE(SignalToNoise(disc::RecordSong(song), SampleAudio().Hear(song.name, song.Length()).samples), 30.0);
}

TEST_P(SampleSong, LeavesRoomForTheEffects)
{
    const SampleAudio audio;
    const Signal music = audio.Hear(song.name, song.Length());
    // This allows a level of about 4630 to 5830 out of 32767.
    EXPECT_NEAR(20.0 * std::log10(music.Level() / INT16_MAX), -16.0, 1.0);

    int loudestEffect = 0;
    for (const disc::SoundEffect& effect : disc::RecordEffects().effects)
        loudestEffect = std::max(loudestEffect, audio.PeakOf(effect.name.c_str()));
    const int hit = audio.PeakOf(effect::kPerfect);
    // Adds the peaks as if they met on one sample. Music that peaks at 20000 leaves each of four
    // hits at most 3191.
    EXPECT_LT(music.Peak() + 4 * hit, INT16_MAX);
    EXPECT_LT(music.Peak() + loudestEffect + 2 * hit, INT16_MAX);
}

}  // namespace
