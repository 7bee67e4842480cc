// What the player sees, hears and presses, measured as a player would: from the pictures and the sound of a real song.

#include "disc/sample/game/Pictures.h"
#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "game/rhythm/GNote_BOP.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"
#include "tests/support/Sound.h"
#include "tests/support/TestAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>

namespace {

using namespace disc::catalogue;
using disc::game::kLaneLooks;
using host::TvStandard;

constexpr const Song& kSong = kSongs[0];

/// Of each picture of a note on its way, so many seconds apart: not a whole part of either television's frame.
constexpr double kShotInterval = 0.007;
constexpr double kFirstShot = 0.25;  ///< Before the note arrives.
constexpr double kLastShot = 0.08;   ///< Before it arrives, and before the earliest key can have taken it away.

/// A note whose sound is listened to is pressed so late that the judgement's sound comes after the music's onset.
constexpr double kLateForListening = 0.06;

double FramePeriod(TvStandard tv)
{
    return tv == TvStandard::Pal ? 1.0 / 50 : 1001.0 / 60000;
}

/// What interrupts the song, as commands of a script, by seconds from its start.
struct Interruption {
    const char* name;
    std::vector<std::pair<double, const char*>> commands;
};

const Interruption kInterruptions[] = {
    {"pause", {{0, "tap Escape"}, {1, "tap Return"}}},
    {"alert", {{0, "unplug 1"}, {1, "plug 1"}, {2, "tap Return"}}},
    {"eject", {{0, "eject"}, {1.5, "insert"}}},
    {"Home menu", {{0, "tap H"}, {0.5, "tap H"}, {1.5, "tap Return"}, {2.5, "tap Return"}}},
};
constexpr double kSegment = 8;  ///< Of the song between interruptions.

struct PlannedNote {
    int lane;
    double arrival;   ///< On the game's clock, as the rehearsal saw it: only for planning.
    double songTime;  ///< Its time in the chart and in the stream.
    int segment;      ///< 0 before the first interruption.
};

/// The way into the song and out of it, rehearsed inside this process.
struct Rehearsal {
    std::multimap<double, std::string> script;
    double songStart = 0;
    std::vector<PlannedNote> notes;
};

/// Through the first `segments` parts of the song, and the interruptions between them.
Rehearsal Rehearse(TvStandard tv, size_t segments = std::size(kInterruptions) + 1)
{
    Rehearsal rehearsal;
    SampleGame game({.tv = tv});
    game.GoToMainMenu();
    game.Tap("Return");
    game.StartSong(kSong, {Difficulty::Easy});
    rehearsal.songStart = game.Now();
    for (std::istringstream lines(game.Script()); !lines.eof();) {
        double time = 0;
        std::string command;
        if (lines >> time && std::getline(lines, command))
            rehearsal.script.emplace(time, command);
    }

    // As interrupts, for the disc's error screen holds the frame until the disc is back.
    std::vector<std::pair<double, std::string>> interruptions;
    for (size_t index = 1; index < segments; ++index) {
        const double at = rehearsal.songStart + kSegment * static_cast<double>(index);
        for (const auto& [delay, command] : kInterruptions[index - 1].commands)
            interruptions.emplace_back(at + delay, command);
    }
    std::deque<host::Interrupt> timers;
    for (auto& [time, command] : interruptions) {
        rehearsal.script.emplace(time, command);
        timers.emplace_back([](void* line) { host::RunCommand(*static_cast<std::string*>(line)); }, &command);
        timers.back().RaiseAt(host::SecondsToTicks(time));
    }

    const double frame = FramePeriod(tv);
    const double end = rehearsal.songStart + kSegment * static_cast<double>(segments);
    // The rehearsal hits each note, only to keep the song going.
    for (; SampleGame::IsInSong() && game.Now() < end; game.Frame()) {
        if (g_bPaused)
            continue;
        for (GObject& object : g_pSpawnableRoot->GetObjectList()) {
            const GFn_Note_BOP view{object};
            if (!view || !view.Data().hittable)
                continue;
            const NoteRecord& note = view.Data();
            const double arrival = game.Now() + (1.0 - note.progress) * kLeadTime;
            if (const double wait = arrival - game.Now(); wait >= -frame / 2 && wait < frame / 2) {
                const int segment = static_cast<int>((arrival - rehearsal.songStart) / kSegment);
                rehearsal.notes.push_back({note.track, arrival, note.spawnTime + kLeadTime,
                                           std::min<int>(segment, std::size(kInterruptions))});
                host::RunCommand(std::string("tap ") + kLaneLooks[note.track].keys[0]);
            }
        }
    }
    return rehearsal;
}

/// The song's stream as it sounds alone, from its first sample: the onsets of its own notes.
Signal HearStream(size_t segments = std::size(kInterruptions) + 1)
{
    constexpr double kStreamDelay = 0.003;  // from the call to the first sample
    const TestAudio audio;
    std::filesystem::copy(disc::DiscFolder(SampleDiscFolder()).PathOf("audio"), audio.data.PathOf("audio"),
                          std::filesystem::copy_options::recursive);
    EXPECT_TRUE(audio->LoadStreamBank(kStreamBank, kStreamBank));
    EXPECT_TRUE(audio->SetStreamBank(kStreamBank));
    EXPECT_TRUE(audio->PlayStream(kSong.name, false, false, nullptr, -1.0f));
    const double length = kSegment * static_cast<double>(segments) + 1;
    return audio.Listen(length + kStreamDelay).left.Between(kStreamDelay, length + kStreamDelay);
}

/// As FindOnset, in steps of an eighth of a millisecond: where the treble rises most from one 15 ms to the next.
Onset FineOnset(const Signal& signal, double time)
{
    constexpr int kStepsPerMillisecond = 8;
    constexpr long kWindow = 15 * host::kSampleRate / 1000;
    constexpr long kReach = 60 * host::kSampleRate / 1000;
    const long middle = std::lround(time * host::kSampleRate);
    const long first = std::max(middle - kReach, 1L);
    const long last = std::min(middle + kReach, static_cast<long>(std::ssize(signal.samples)));
    std::vector<double> sums{1.0};  // of the squared steps, from `first` on
    for (long x = first; x < last; ++x)
        sums.push_back(sums.back() + std::pow(signal.samples[x] - signal.samples[x - 1], 2));
    const auto energy = [&](long from) {
        const auto index = [&](long x) { return static_cast<size_t>(std::clamp(x - first, 0L, last - first)); };
        return sums[index(from + kWindow)] - sums[index(from)] + 1.0;
    };
    Onset best;
    for (int step = -40 * kStepsPerMillisecond; step <= 40 * kStepsPerMillisecond; ++step) {
        const double offset = step / (1000.0 * kStepsPerMillisecond);
        const long start = std::lround((time + offset) * host::kSampleRate);
        if (const double rise = 10.0 * std::log10(energy(start) / energy(start - kWindow)); rise > best.rise)
            best = {offset, rise};
    }
    return best;
}

// ---- Pictures

struct Point {
    double x, y;
};

// The one-player playfield of the 4:3 layout, in its 640 by 480 units from the top left corner.
constexpr Point kPlayfieldMiddle{320, 246};
constexpr Point kZoneReach{176, 128};  ///< From the middle to each zone, by the lane's corner.

/// Where a lane runs in a picture: from the middle of the playfield to its zone.
struct LaneLine {
    Point middle, zone;

    LaneLine(int lane, const host::Picture& picture)
    {
        const double sx = picture.width / 640.0;
        const double sy = picture.height / 480.0;
        const auto corner = kLaneLooks[lane].corner;
        middle = {kPlayfieldMiddle.x * sx, kPlayfieldMiddle.y * sy};
        zone = {middle.x + kZoneReach.x * sx * corner.x, middle.y + kZoneReach.y * sy * corner.y};
    }

    Point At(double u) const { return {middle.x + u * (zone.x - middle.x), middle.y + u * (zone.y - middle.y)}; }
    double Length() const { return std::hypot(zone.x - middle.x, zone.y - middle.y); }
};

double Distance(GXColor pixel, Color color)
{
    return std::max({std::abs(pixel.r - color.r), std::abs(pixel.g - color.g), std::abs(pixel.b - color.b)});
}

/// How near the picture is to `color` at a point, from 0 to 1, between its pixels.
double Likeness(const host::Picture& picture, Point at, Color color)
{
    // A pixel's middle lies half a pixel from its corner.
    const double cx = at.x - 0.5, cy = at.y - 0.5;
    const int x = static_cast<int>(std::floor(cx));
    const int y = static_cast<int>(std::floor(cy));
    const double fx = cx - x, fy = cy - y;
    const auto near = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
            return 0.0;
        return std::clamp(1.0 - Distance(picture.At(px, py), color) / 48.0, 0.0, 1.0);
    };
    return (1 - fx) * (1 - fy) * near(x, y) + fx * (1 - fy) * near(x + 1, y) + (1 - fx) * fy * near(x, y + 1) +
           fx * fy * near(x + 1, y + 1);
}

/// The middle, along the lane, between the first and the last run of `color` from `from` to `to`; empty if none.
std::optional<double> MiddleOfOutline(const host::Picture& picture, const LaneLine& line, Color color, double from,
                                      double to)
{
    const double step = 0.25 / line.Length();
    std::vector<std::pair<double, double>> runs;  // centroid, weight
    double sum = 0, weight = 0;
    for (double u = from; u <= to; u += step) {
        const double likeness = Likeness(picture, line.At(u), color);
        if (likeness > 0.3) {
            sum += u * likeness;
            weight += likeness;
        } else if (weight > 0) {
            runs.emplace_back(sum / weight, weight);
            sum = weight = 0;
        }
    }
    if (weight > 0)
        runs.emplace_back(sum / weight, weight);
    std::erase_if(runs, [](const auto& run) { return run.second < 2; });
    if (runs.size() < 2)
        return std::nullopt;
    return (runs.front().first + runs.back().first) / 2;
}

/// How far along its lane a note is, 1 at its zone: its outline is warm white, and only the next note of the lane can
/// be on screen too, nearer the middle.
std::optional<double> NoteAt(const host::Picture& picture, int lane)
{
    return MiddleOfOutline(picture, LaneLine(lane, picture), disc::palette::kWarmWhite, 0.5, 1.35);
}

/// Which judgement the label above the playfield shows, from 0 for Perfect to 3 for Miss; empty if none.
std::optional<int> JudgementShown(const host::Picture& picture)
{
    constexpr struct {
        double left, top, right, bottom;
    } kLabel{250, 104, 390, 140};  // in the layout's units
    const double sx = picture.width / 640.0, sy = picture.height / 480.0;
    int counts[4] = {};
    for (int y = static_cast<int>(kLabel.top * sy); y < static_cast<int>(kLabel.bottom * sy); ++y) {
        for (int x = static_cast<int>(kLabel.left * sx); x < static_cast<int>(kLabel.right * sx); ++x) {
            for (int judgement = 0; judgement < 4; ++judgement)
                counts[judgement] += Distance(picture.At(x, y), disc::game::kJudgementColors[judgement]) < 24;
        }
    }
    const int best = static_cast<int>(std::max_element(counts, counts + 4) - counts);
    return counts[best] > 60 ? std::optional(best) : std::nullopt;
}

// ---- The measurement

struct Figures {
    std::vector<double> offsets;  ///< For each part of the song: the music's onset less the note's arrival.
    std::vector<double> spreads;  ///< Their standard deviations.
    std::vector<double> drifts;   ///< The same, less the stream's own onset at each note: they should agree.
    double earliestPerfect = 0;   ///< The Perfect window, by when the key was read, from the arrival.
    double latestPerfect = 0;
    double middleOfPerfect = 0;  ///< By when the key is pressed.
    int judgedLate = 0;          ///< Judgements not yet shown two frames after their key.
    int pressedNotes = 0;
    std::vector<std::pair<double, std::optional<int>>> judgements;  ///< The press less the arrival, and what it won.
};

struct Performance {
    TvStandard tv;
    Rehearsal rehearsal;
    Playthrough program;
    double recordStart = 0;
    std::vector<double> presses;  ///< For each planned note.
    std::vector<bool> listened;
};

/// Every other note is listened to, and the others are pressed from well before their arrival to well after it.
std::vector<std::optional<double>> Sweep(size_t notes)
{
    constexpr double kWidest = 0.075;
    const size_t count = notes / 2;
    std::vector<std::optional<double>> offsets;
    for (size_t i = 0; i < notes; ++i) {
        if (i % 2 == 0)
            offsets.emplace_back();
        else
            offsets.push_back(-kWidest + 2 * kWidest * static_cast<double>(i / 2) / static_cast<double>(count - 1));
    }
    return offsets;
}

std::string Name(const char* stem, size_t note, int shot = -1)
{
    return stem + std::to_string(note) + (shot < 0 ? "" : "_" + std::to_string(shot)) + ".png";
}

/// For each note, how long after its arrival its key is pressed; none for a note that is listened to.
void Perform(Performance& run, const std::vector<std::optional<double>>& offsets)
{
    std::multimap<double, std::string> script = run.rehearsal.script;
    run.recordStart = run.rehearsal.songStart;
    script.emplace(run.recordStart, "record song.wav");

    const std::vector<PlannedNote>& notes = run.rehearsal.notes;
    const double frame = FramePeriod(run.tv);
    for (size_t i = 0; i < notes.size(); ++i) {
        const PlannedNote& note = notes[i];
        for (int shot = 0; kFirstShot - shot * kShotInterval >= kLastShot; ++shot)
            script.emplace(note.arrival - kFirstShot + shot * kShotInterval, "shot " + Name("n", i, shot));
        const double press = note.arrival + offsets[i].value_or(kLateForListening);
        run.presses.push_back(press);
        run.listened.push_back(!offsets[i]);
        script.emplace(press, std::string("tap ") + kLaneLooks[note.lane].keys[0]);
        script.emplace(press + 2 * frame, "shot " + Name("j", i));
        script.emplace(press + 5 * frame, "shot " + Name("k", i));
    }
    const double end = *std::max_element(run.presses.begin(), run.presses.end()) + 0.5;
    script.erase(script.upper_bound(end), script.end());
    script.emplace(end, "power");

    std::string text;
    for (const auto& [time, command] : script) {
        char line[64];
        std::snprintf(line, sizeof line, "%.6f ", time);
        text += line + command + "\n";
    }
    if (run.tv == TvStandard::Pal)
        run.program.environment["CORNERBEAT_TV"] = "pal";
    const Playthrough::Result result = run.program.Play(text);
    ASSERT_EQ(result.status, 0) << result.errors;
}

/// The phase of the retraces, from the moments between two shots at which the picture changed.
double RetracePhase(const std::vector<std::pair<double, double>>& changes, double frame)
{
    constexpr int kSteps = 2000;
    std::vector<int> counts(kSteps);
    for (const auto& [before, after] : changes) {
        for (int step = 0; step < kSteps; ++step) {
            const double phase = frame * step / kSteps;
            const double retrace = phase + std::ceil((before - phase) / frame) * frame;
            counts[step] += retrace > before && retrace <= after;
        }
    }
    const int best = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    double sum = 0;
    int n = 0;
    for (int step = 0; step < kSteps; ++step) {
        if (counts[step] == counts[best]) {
            sum += step - std::round(static_cast<double>(step - best) / kSteps) * kSteps;
            ++n;
        }
    }
    return frame * sum / n / kSteps;
}

double Mean(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// The music's own onsets come a little before or after their notes, so parts of the song are compared by medians.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double Spread(const std::vector<double>& values)
{
    const double mean = Mean(values);
    double sum = 0;
    for (const double value : values)
        sum += (value - mean) * (value - mean);
    return std::sqrt(sum / static_cast<double>(values.size()));
}

Figures Measure(const Performance& run, const Signal& stream)
{
    const std::vector<PlannedNote>& notes = run.rehearsal.notes;
    const double frame = FramePeriod(run.tv);
    const auto path = [&](const std::string& name) { return run.program.folder.Path(name); };

    // Each note's way, and the moments at which its picture changed.
    struct Way {
        std::vector<std::pair<double, double>> samples;  // time of the shot, place on the lane
    };
    std::vector<Way> ways(notes.size());
    std::vector<std::pair<double, double>> changes;
    for (size_t i = 0; i < notes.size(); ++i) {
        for (int shot = 0; kFirstShot - shot * kShotInterval >= kLastShot; ++shot) {
            const host::Picture picture = LoadPng(path(Name("n", i, shot)));
            if (const auto place = NoteAt(picture, notes[i].lane))
                ways[i].samples.emplace_back(notes[i].arrival - kFirstShot + shot * kShotInterval, *place);
        }
        const auto& samples = ways[i].samples;
        for (size_t k = 1; k < samples.size(); ++k) {
            if (std::abs(samples[k].second - samples[k - 1].second) > 1e-4)
                changes.emplace_back(samples[k - 1].first, samples[k].first);
        }
    }
    const double phase = RetracePhase(changes, frame);
    const auto retraceAfter = [&](double time) { return phase + std::ceil((time - phase) / frame) * frame; };

    // The moment at which each note reaches the middle of its zone, by the pictures from the retrace on which they
    // were shown.
    std::vector<std::optional<double>> arrivals(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        std::map<double, double> pictures;
        for (const auto& [time, place] : ways[i].samples)
            pictures.try_emplace(retraceAfter(time - frame + 1e-9), place);
        std::erase_if(pictures, [&](const auto& picture) {
            return std::ranges::any_of(ways[i].samples, [&](const auto& sample) {
                return sample.first >= picture.first && sample.first < picture.first + frame &&
                       std::abs(sample.second - picture.second) > 1e-4;
            });
        });
        if (pictures.size() < 5)
            continue;
        double st = 0, su = 0, stt = 0, stu = 0;
        for (const auto& [time, place] : pictures) {
            st += time;
            su += place;
            stt += time * time;
            stu += time * place;
        }
        const double n = static_cast<double>(pictures.size());
        const double slope = (n * stu - st * su) / (n * stt - st * st);
        const double intercept = (su - slope * st) / n;
        arrivals[i] = (1 - intercept) / slope;
    }

    Figures figures;
    const Signal music = Sound::ReadWav(path("song.wav")).left;
    std::vector<std::vector<double>> bySegment(std::size(kInterruptions) + 1);
    std::vector<std::vector<double>> driftBySegment(bySegment.size());
    std::vector<std::pair<double, bool>> perfects;  // when the key was read, from the arrival
    for (size_t i = 0; i < notes.size(); ++i) {
        if (!arrivals[i])
            continue;
        const double arrival = *arrivals[i];
        if (run.listened[i]) {
            const Onset onset = FineOnset(music, arrival - run.recordStart);
            const Onset own = FineOnset(stream, notes[i].songTime);
            if (onset.rise > 3.0 && own.rise > 3.0) {
                bySegment[notes[i].segment].push_back(onset.offset);
                driftBySegment[notes[i].segment].push_back(onset.offset - own.offset);
            }
            continue;
        }
        ++figures.pressedNotes;
        figures.judgedLate += !JudgementShown(LoadPng(path(Name("j", i))));
        const std::optional<int> judgement = JudgementShown(LoadPng(path(Name("k", i))));
        perfects.emplace_back(retraceAfter(run.presses[i]) - arrival, judgement == 0);
        figures.judgements.emplace_back(run.presses[i] - arrival, judgement);
    }
    for (size_t segment = 0; segment < bySegment.size(); ++segment) {
        const auto& offsets = bySegment[segment];
        figures.offsets.push_back(offsets.empty() ? NAN : Mean(offsets));
        figures.spreads.push_back(offsets.empty() ? NAN : Spread(offsets));
        figures.drifts.push_back(driftBySegment[segment].empty() ? NAN : Median(driftBySegment[segment]));
    }

    // The window's edges lie between the last read that missed it and the first that fell into it, on either side.
    std::ranges::sort(perfects);
    const auto first = std::ranges::find_if(perfects, [](const auto& read) { return read.second; });
    const auto last = std::find_if(perfects.rbegin(), perfects.rend(), [](const auto& read) { return read.second; });
    if (first != perfects.end() && first != perfects.begin() && last != perfects.rbegin()) {
        figures.earliestPerfect = (first->first + std::prev(first)->first) / 2;
        figures.latestPerfect = (last->first + std::prev(last)->first) / 2;
        // A key is read at the next retrace, on average half a frame after it was pressed.
        figures.middleOfPerfect = (figures.earliestPerfect + figures.latestPerfect) / 2 - frame / 2;
    } else {
        figures.earliestPerfect = figures.latestPerfect = figures.middleOfPerfect = NAN;
    }
    return figures;
}

class InTime : public testing::TestWithParam<TvStandard> {};

INSTANTIATE_TEST_SUITE_P(, InTime, testing::Values(TvStandard::Ntsc, TvStandard::Pal),
                         [](const auto& test) { return test.param == TvStandard::Pal ? "Pal" : "Ntsc"; });

TEST_P(InTime, NotesMusicAndKeysAgreeAlsoAfterAPauseAnAlertAnEjectAndTheHomeMenu)
{
    Performance run{.tv = GetParam(), .rehearsal = Rehearse(GetParam())};
    ASSERT_GT(run.rehearsal.notes.size(), 24u);
    Perform(run, Sweep(run.rehearsal.notes.size()));
    const Figures figures = Measure(run, HearStream());

    std::printf("onset less arrival, in ms, before and after each interruption:");
    for (size_t i = 0; i < figures.offsets.size(); ++i)
        std::printf(" %.1f (sd %.1f)", 1000 * figures.offsets[i], 1000 * figures.spreads[i]);
    std::printf("\nthe same less the stream's own onsets:");
    for (const double drift : figures.drifts)
        std::printf(" %.1f", 1000 * drift);
    std::printf("\nPerfect when the key is read from %.1f to %.1f ms; its middle, by the press, at %.1f ms\n",
                1000 * figures.earliestPerfect, 1000 * figures.latestPerfect, 1000 * figures.middleOfPerfect);
    std::printf("judgements not shown two frames after the key: %d of %d\n", figures.judgedLate, figures.pressedNotes);

    EXPECT_NEAR(figures.offsets[0], 0.0, 0.002);
    for (size_t i = 1; i < figures.drifts.size(); ++i)
        EXPECT_NEAR(figures.drifts[i], figures.drifts[0], 0.001) << "after the " << kInterruptions[i - 1].name;
    EXPECT_NEAR(figures.middleOfPerfect, 0.0, 0.004);
    EXPECT_EQ(figures.judgedLate, 0);
}

TEST(InTimeOnTheEasySong, KeysAFewHundredthsEarlyOrLateAreStillPerfect)
{
    // The first two parts of the song are enough: before the pause and after it.
    constexpr int kSegments = 2;
    Performance run{.tv = TvStandard::Ntsc, .rehearsal = Rehearse(TvStandard::Ntsc, kSegments)};
    std::erase_if(run.rehearsal.notes, [](const PlannedNote& note) { return note.segment >= kSegments; });
    std::vector<std::optional<double>> offsets;
    for (size_t i = 0; i < run.rehearsal.notes.size(); ++i)
        offsets.push_back(0.02 * (static_cast<double>(i % 3) - 1));
    Perform(run, offsets);

    const Figures figures = Measure(run, HearStream(kSegments));
    ASSERT_GT(figures.judgements.size(), 10u);
    for (const auto& [press, judgement] : figures.judgements) {
        EXPECT_LE(std::abs(press), 0.021);
        EXPECT_EQ(judgement, 0) << "pressed " << 1000 * press << " ms after the note arrived";
    }
}

}  // namespace
