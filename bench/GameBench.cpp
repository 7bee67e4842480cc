// The real game on the sample disc: its busiest frames, its size in memory, and how soon it shows a picture.

#include "host/graphics/GraphicsCounters.h"
#include "tests/play/Allocations.h"
#include "tests/play/IdleDriver.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Playthrough.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using namespace disc::catalogue;
using Clock = std::chrono::steady_clock;

constexpr const Song& kBusiestSong = kSongs[2];
constexpr double kCountIn = 4;  // seconds
constexpr int kFrames = static_cast<int>((kBusiestSong.TimeOfBar(kBusiestSong.lastBar) - kCountIn) * 59.94);

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Two players hit every note of the hard chart. Unattended, the game thread also mixes the sound, and is timed for it.
void BusiestSong(benchmark::State& state, bool withDriver)
{
    std::optional<IdleDriver> idleDriver;
    if (!withDriver)
        idleDriver.emplace();
    SampleGame game;
    game.drawn = true;
    game.EnterSong(kBusiestSong, {Difficulty::Hard, Difficulty::Hard});
    game.PlayUntil(kCountIn);
    host::g_graphicsCounters = {};

    std::vector<double> times;
    uint64_t allocations = 0;
    for (auto _ : state) {
        game.HitDueNotes();
        const uint64_t allocationsBefore = CountAllocations();
        const Clock::time_point start = Clock::now();
        game.Frame();
        if (withDriver)
            FinishDrawing();
        const double seconds = SecondsSince(start);
        allocations += CountAllocations() - allocationsBefore;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }

    std::ranges::sort(times);
    state.counters["median_ms"] = 1000 * times[times.size() / 2];
    state.counters["p99_ms"] = 1000 * times[times.size() * 99 / 100];
    state.counters["worst_ms"] = 1000 * times.back();
    state.counters["draws"] =
        benchmark::Counter(host::g_graphicsCounters.drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["compiles"] = host::g_graphicsCounters.programsCompiled;
    state.counters["uploads"] = host::g_graphicsCounters.texturesUploaded;
    if (!withDriver)
        state.counters["allocations"] = static_cast<double>(allocations);
}

/// The keys that lead there through the menus.
std::string RehearseDuet()
{
    SampleGame game;
    game.GoToMainMenu();
    game.Tap("Down Return Space");
    game.StartSong(kBusiestSong, {Difficulty::Hard, Difficulty::Hard});
    game.PlayUntil(15);
    return game.Script();
}

/// From starting the real program until it has written a picture of the first frame that is not black.
void FirstPicture(benchmark::State& state)
{
    for (auto _ : state) {
        const Playthrough program;
        const auto launch = std::filesystem::file_time_type::clock::now();
        program.Play("0.1 shot first.png");
        const auto written = std::filesystem::last_write_time(program.folder.Path("first.png"));
        state.SetIterationTime(std::chrono::duration<double>(written - launch).count());
    }
}

/// The most that the real program holds in memory, the driver included, on the way into the busiest song and in it.
void Resident(benchmark::State& state)
{
    const Playthrough program;
    const std::string script = RehearseDuet();
    for (auto _ : state)
        state.counters["resident_MB"] = static_cast<double>(program.Play(script).peakResidentBytes) / 1e6;
}

BENCHMARK(FirstPicture)->Name("Game/FirstPicture")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Resident)->Name("Game/Resident")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BusiestSong, OwnWork, false)
    ->Name("Game/OwnWork")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusiestSong, WholeFrame, true)
    ->Name("Game/WholeFrame")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
