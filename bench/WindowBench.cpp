// The first song in a real window under Xvfb, drawn by whatever OpenGL driver there is: the time from one frame shown
// in the window to the next, at the console's size, at the opening window's and at a full screen of 1920 x 1080. Then
// the same on a single core, as on a machine that has no core to spare for the renderer: alone on it, and sharing it
// with a program that never waits.

#include "host/Device.h"
#include "host/graphics/Picture.h"
#include "host/video/Window.h"
#include "tests/play/SampleGame.h"
#include "tests/support/XServer.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace disc::catalogue;
using Clock = std::chrono::steady_clock;

constexpr host::Size kScreen{1920, 1080};
constexpr int kFrames = 1800;             // half a minute of the song
constexpr double kSteadyInterval = 17.5;  // ms: a retrace and a little
constexpr double kTwoRetraces = 33.4;     // ms

/// The processor time of the whole process, the driver's threads included, in seconds.
double ProcessorTime()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// The moments at which the window was swapped, in seconds, taken at the retrace that swaps it.
std::vector<double> g_shown;
uint32_t g_framesShown = 0;

void NoteSwap()
{
    const uint32_t shown = host::WindowSwaps();
    if (std::exchange(g_framesShown, shown) != shown)
        g_shown.push_back(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
}

void ForgetSwaps()
{
    g_shown.clear();
    g_framesShown = 0;
}

enum class Cores { Any, One, OneShared };

/// For its lifetime, every thread of the process, and every thread and process that it starts, runs on one core (the
/// first that it may use), and Mesa's software renderer draws with one thread. A program that does nothing but count
/// may share that core.
class OneCore {
public:
    explicit OneCore(bool shared)
    {
        sched_getaffinity(0, sizeof m_before, &m_before);
        int core = 0;
        while (core < CPU_SETSIZE && !CPU_ISSET(core, &m_before))
            ++core;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            sched_setaffinity(std::stoi(task.path().filename()), sizeof one, &one);

        if (const char* threads = std::getenv(kRendererThreads))
            m_threadsBefore = threads;
        setenv(kRendererThreads, "1", 1);

        if (shared && (m_busy = fork()) == 0) {
            for (uint64_t count = 0;; ++count)
                benchmark::DoNotOptimize(count);
        }
    }

    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

    ~OneCore()
    {
        if (m_busy > 0) {
            kill(m_busy, SIGKILL);
            waitpid(m_busy, nullptr, 0);
        }
        if (m_threadsBefore)
            setenv(kRendererThreads, m_threadsBefore->c_str(), 1);
        else
            unsetenv(kRendererThreads);
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            sched_setaffinity(std::stoi(task.path().filename()), sizeof m_before, &m_before);
    }

private:
    static constexpr const char* kRendererThreads = "LP_NUM_THREADS";

    cpu_set_t m_before{};
    std::optional<std::string> m_threadsBefore;
    pid_t m_busy = 0;
};

void SongInAWindow(benchmark::State& state, Cores cores)
{
    std::optional<OneCore> oneCore;
    if (cores != Cores::Any)
        oneCore.emplace(cores == Cores::OneShared);
    const host::Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const XServer server(kScreen);
    SampleGame game({.unattended = false});
    const std::string resize =
        "windowmove %1 0 0 windowsize --sync %1 " + std::to_string(size.width) + " " + std::to_string(size.height);
    if (!XServer::OnWindow(resize)) {
        state.SkipWithError("cannot size the window");
        return;
    }
    game.EnterSong(kSongs[0], {Difficulty::Normal});
    host::Attach({.stop = ForgetSwaps, .retrace = NoteSwap});
    ForgetSwaps();
    g_framesShown = host::WindowSwaps();

    // Each iteration is one frame of the game; the intervals are those between the swaps in the meantime.
    std::vector<double> intervals;
    const double processorStart = ProcessorTime();
    Clock::time_point last = Clock::now();
    for (auto _ : state) {
        const size_t before = g_shown.size();
        game.HitDueNotes();
        game.Frame();
        for (size_t i = std::max<size_t>(before, 1); i < g_shown.size(); ++i)
            intervals.push_back(1000 * (g_shown[i] - g_shown[i - 1]));
        const Clock::time_point now = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    }
    const double processorTime = ProcessorTime() - processorStart;
    if (intervals.empty()) {
        state.SkipWithError("the window was never swapped");
        return;
    }

    std::ranges::sort(intervals);
    const auto within = std::ranges::upper_bound(intervals, kSteadyInterval) - intervals.begin();
    const auto beyond = intervals.end() - std::ranges::upper_bound(intervals, kTwoRetraces);
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["p99_ms"] = intervals[intervals.size() * 99 / 100];
    state.counters["worst_ms"] = intervals.back();
    state.counters["steady_pct"] = 100.0 * static_cast<double>(within) / static_cast<double>(intervals.size());
    state.counters["over_33ms"] = static_cast<double>(beyond);
    const double total = std::accumulate(intervals.begin(), intervals.end(), 0.0);
    state.counters["shown_per_s"] = 1000 * static_cast<double>(intervals.size()) / total;
    state.counters["processor_ms"] = 1000 * processorTime / kFrames;
    state.counters["lines_at_end"] = host::ReadFinishedFrame().height;
}

void AtEachSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({640, 480})
        ->Args({960, 720})
        ->Args({1920, 1080})
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(SongInAWindow, Song, Cores::Any)->Name("Window/Song")->Apply(AtEachSize);
BENCHMARK_CAPTURE(SongInAWindow, OnOneCore, Cores::One)->Name("Window/SongOnOneCore")->Apply(AtEachSize);
BENCHMARK_CAPTURE(SongInAWindow, OnABusyCore, Cores::OneShared)->Name("Window/SongOnABusyCore")->Apply(AtEachSize);

}  // namespace
