// The first song in a real window under Xvfb, played to a sound server of its own whose device runs at the console's
// rate or at one of a sound card's common ones, to which the server converts: the processor time of the server, of the
// game's threads that feed it, and of the whole game.

#include "tests/play/SampleGame.h"
#include "tests/support/SoundServer.h"
#include "tests/support/XServer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 2400;  // 40 s of the song

/// The processor time that a process or a thread has taken, from its /proc stat file, in seconds; and its name.
struct StatTime {
    std::string name;
    double seconds = 0;
};

StatTime ReadStat(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    // The name is in parentheses and may hold blanks; the user and system times are the 12th and 13th fields after it.
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return {};
    std::istringstream fields(line.substr(close + 1));
    std::string skipped;
    for (int i = 0; i < 11; ++i)
        fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return {line.substr(open + 1, close - open - 1), (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK))};
}

/// The threads that SDL starts for the sound device, which mix and hand the samples to the server.
double SoundThreadsTime()
{
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const StatTime thread = ReadStat(task.path() / "stat");
        if (thread.name.starts_with("SDLAudio"))
            seconds += thread.seconds;
    }
    return seconds;
}

double ProcessTime()
{
    return ReadStat("/proc/self/stat").seconds;
}

void SongToASoundServer(benchmark::State& state)
{
    const XServer server({1920, 1080});
    const SoundServer sound(static_cast<uint32_t>(state.range(0)));
    const std::string serverStat = "/proc/" + std::to_string(sound.Process()) + "/stat";
    SampleGame game({.unattended = false});
    if (!XServer::OnWindow("windowmove %1 0 0 windowsize --sync %1 640 480")) {
        state.SkipWithError("cannot size the window");
        return;
    }
    game.EnterSong(disc::catalogue::kSongs[0], {disc::catalogue::Difficulty::Normal});

    const double serverStart = ReadStat(serverStat).seconds;
    const double threadsStart = SoundThreadsTime();
    const double processStart = ProcessTime();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        game.HitDueNotes();
        game.Frame();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["server_cores"] = (ReadStat(serverStat).seconds - serverStart) / elapsed;
    state.counters["sound_threads_cores"] = (SoundThreadsTime() - threadsStart) / elapsed;
    state.counters["process_cores"] = (ProcessTime() - processStart) / elapsed;
}

BENCHMARK(SongToASoundServer)
    ->Name("SoundServer/Song")
    ->ArgName("rate")
    ->Arg(32000)
    ->Arg(44100)
    ->Arg(48000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kSecond);

}  // namespace
