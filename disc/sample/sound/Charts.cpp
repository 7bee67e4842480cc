#include "disc/sample/sound/Charts.h"

#include "disc/sample/sound/Songs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace disc {
namespace {

using catalogue::Event;
using catalogue::Song;
using Role = Note::Role;

/// What a difficulty asks of the player. Gaps are the least, in seconds.
struct Demands {
    double tuneGap;
    double drumGap;  ///< Between a drum note and any other.
    double handGap;  ///< Between notes for one hand.
    bool offBeats;
    bool highVerses;  ///< The upper lanes are used before the first chorus.
    bool bothHands;   ///< On a crash of the cymbal.
};

constexpr Demands kDemands[] = {
    {.tuneGap = 0.75, .drumGap = 0.75, .handGap = 0.75},
    {.tuneGap = 0.38, .drumGap = 0.75, .handGap = 0.5, .offBeats = true, .highVerses = true},
    {.tuneGap = 0.19, .drumGap = 0.25, .handGap = 0.35, .offBeats = true, .highVerses = true, .bothHands = true},
};
constexpr int kLongestRunOfOneHand = 3;

struct Step {
    double time;
    bool right;
    bool upper;
};

struct ChartRecord {
    double taken;  ///< When the game should reach it.
    std::optional<Step> step;
    Event event;
};

/// 0 for the first beat of a bar, 1 for the third, 2 for the others, and kOffBeat between them.
constexpr int kOffBeat = 3;
int Weakness(const Note& note)
{
    int weakness = 0;
    for (double unit = 4.0; weakness < kOffBeat && std::fmod(note.beat, unit) != 0.0; unit /= 2.0)
        ++weakness;
    return weakness;
}

std::vector<Note> ChooseNotes(const std::vector<Note>& played, const Demands& demands)
{
    std::vector<Note> candidates = played;
    std::erase_if(candidates, [&](const Note& note) {
        return note.role == Role::Backing || note.role == Role::Crash ||
               (Weakness(note) == kOffBeat && !demands.offBeats);
    });

    // Without off-beats the player keeps a steady pulse, so there a drum on a strong beat comes before the tune.
    std::ranges::stable_sort(candidates, {}, [&](const Note& note) {
        const int isDrum = note.role != Role::Tune;
        return demands.offBeats ? std::pair{isDrum, Weakness(note)} : std::pair{Weakness(note), isDrum};
    });

    std::vector<Note> chosen;
    for (const Note& note : candidates) {
        const double gap = note.role == Role::Tune ? demands.tuneGap : demands.drumGap;
        if (std::ranges::none_of(chosen, [&](const Note& other) { return std::abs(other.time - note.time) < gap; }))
            chosen.push_back(note);
    }
    std::ranges::sort(chosen, {}, &Note::time);
    return chosen;
}

/// Parts the section's tune into so many bands of pitch with about as many notes in each, and gives this note's.
int BandOf(const Note& note, const std::vector<Note>& chosen, int bands)
{
    int below = 0;
    int all = 0;
    for (const Note& other : chosen) {
        if (other.role == Role::Tune && other.section == note.section) {
            below += (other.key < note.key) + (other.key <= note.key);  // in halves: an equal note counts as one
            all += 2;
        }
    }
    return bands * below / all;
}

bool HandNeedsRest(const std::vector<Step>& steps, const Step& next, const Demands& demands)
{
    const auto isSameHand = [&](const Step& step) { return step.right == next.right; };
    const auto run = std::find_if_not(steps.rbegin(), steps.rend(), isSameHand) - steps.rbegin();
    return run >= kLongestRunOfOneHand || (run > 0 && next.time - steps.back().time < demands.handGap);
}

std::vector<Step> ChooseLanes(const std::vector<Note>& chosen, const Demands& demands)
{
    std::vector<Step> steps;
    for (const Note& note : chosen) {
        const int lanes = demands.highVerses || note.section->cue >= Event::Chorus ? 4 : 2;
        const int lane = note.role == Role::Tune ? BandOf(note, chosen, lanes) : note.role == Role::Snare;
        Step step{.time = note.time, .right = lane % 2 == 1, .upper = lane >= 2};
        if (HandNeedsRest(steps, step, demands))
            step.right = !step.right;
        steps.push_back(step);
    }
    return steps;
}

/// Adds the other hand to every step on a crash, if that hand is free.
void DoubleCrashes(std::vector<Step>& steps, const std::vector<Note>& played, const Demands& demands)
{
    for (const Note& note : played) {
        const auto step = std::ranges::find(steps, note.time, &Step::time);
        if (note.role != Role::Crash || step == steps.end())
            continue;
        const Step twin{step->time, !step->right, step->upper};
        if (std::ranges::none_of(steps, [&](const Step& other) {
                return other.right == twin.right && std::abs(other.time - twin.time) < demands.handGap;
            }))
            steps.push_back(twin);
    }
}

std::vector<ChartRecord> EventsOf(const Song& song, const Score& score, bool withMiniEvent)
{
    std::vector<ChartRecord> events;
    const auto add = [&](double time, Event event) { events.push_back({.taken = time, .event = event}); };

    int bar = 0;
    for (const Section& section : score.sections) {
        if (section.cue != Event::Count)
            add(song.TimeOfBar(bar), section.cue);
        const int beats = section.cue == Event::Ending ? 1 : 4 * section.bars;
        for (int beat = 0; beat < beats; ++beat)
            add(song.TimeOfBar(bar) + beat * song.BeatLength(),
                section.cue == Event::Count ? Event::Count : Event::Beat);
        bar += section.bars;
    }
    if (withMiniEvent) {
        add(song.TimeOfBar(song.breakBar), Event::MiniExplain);
        add(song.TimeOfBar(song.MiniStartBar()), Event::MiniStart);
        for (bar = song.MiniStartBar(); bar < song.MiniStopBar(); ++bar)
            add(song.TimeOfBar(bar), Event::MiniCue);
        add(song.TimeOfBar(song.MiniStopBar()), Event::MiniStop);
    }
    add(song.Length(), Event::Over);
    return events;
}

Lane LaneOf(const Step& step)
{
    if (step.upper)
        return step.right ? Lane::UpRight : Lane::UpLeft;
    return step.right ? Lane::DownRight : Lane::DownLeft;
}

Chart WriteRecords(std::vector<ChartRecord> records)
{
    std::ranges::stable_sort(records, {}, &ChartRecord::taken);

    // The game takes one record a frame, so events of one moment share their wait.
    constexpr double kSameMoment = 0.001;
    Chart chart;
    double reached = 0.0;
    for (const ChartRecord& record : records) {
        if (record.step) {
            chart.Note(static_cast<float>(record.step->time), LaneOf(*record.step));
        } else {
            if (record.taken > reached + kSameMoment)
                chart.WaitUntil(static_cast<float>(record.taken));
            chart.Event(static_cast<int>(record.event));
        }
        reached = record.taken;
    }
    return chart;
}

}  // namespace

Chart MakeChart(const Song& song, catalogue::Difficulty difficulty, bool withMiniEvent)
{
    const Demands& demands = kDemands[static_cast<size_t>(difficulty) - 1];
    const Score score = ScoreOf(song);
    std::vector<Note> played = Perform(score, song.kFirstBeat);
    if (withMiniEvent)
        std::erase_if(played, [](const Note& note) { return note.section->cue == Event::Break; });

    std::vector<Step> steps = ChooseLanes(ChooseNotes(played, demands), demands);
    if (demands.bothHands)
        DoubleCrashes(steps, played, demands);

    std::vector<ChartRecord> records = EventsOf(song, score, withMiniEvent);
    for (const Step& step : steps)
        records.push_back({.taken = step.time - catalogue::kLeadTime, .step = step});
    return WriteRecords(std::move(records));
}

}  // namespace disc
