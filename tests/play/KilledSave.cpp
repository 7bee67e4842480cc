#include "tests/play/IdleDriver.h"
#include "tests/play/Ordeals.h"
#include "tests/play/SampleGame.h"

#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using namespace disc::game;

// The two saves differ in the music's volume, and neither has the one of a game without a save.
constexpr int kOldVolume = 3;
constexpr int kNewVolume = 5;

void AskToSave(SampleGame& game, int volume)
{
    SampleGame::Write(Stat("MusicV"), volume);
    SampleGame::Write(kMenu, static_cast<int>(Menu::Saving));
    game.Wait(0.5);
}

/// Whether a traced process has stopped before or after a call that could concern the save. Switching threads and
/// streaming the music make up nearly all the others.
class CallFilter {
public:
    bool Counts(pid_t process)
    {
        __ptrace_syscall_info call{};
        ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof call, &call);
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY)
            m_counts = call.entry.nr != SYS_rt_sigprocmask && call.entry.nr != SYS_pread64;
        return m_counts;
    }

private:
    bool m_counts = false;
};

/// Has a copy of this process accept the save, and kills it at that stop. Answers how many stops it came to.
int SaveAndKill(SampleGame& game, int fatalStop)
{
    std::fflush(nullptr);
    const pid_t victim = fork();
    if (victim == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 && raise(SIGSTOP) == 0)
            game.AcceptSave();
        std::_Exit(0);
    }

    int status = 0;
    int stops = 0;
    waitpid(victim, &status, 0);
    ptrace(PTRACE_SETOPTIONS, victim, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    for (CallFilter filter; WIFSTOPPED(status); waitpid(victim, &status, 0)) {
        if (filter.Counts(victim) && ++stops == fatalStop)
            kill(victim, SIGKILL);
        else
            ptrace(PTRACE_SYSCALL, victim, nullptr, nullptr);
    }
    return stops;
}

/// Leaves what each victim has left in a folder of `remains`, named by its number.
void KillRepeatedly(const TempFolder& remains, int points)
{
    SampleGame game;
    AskToSave(game, kOldVolume);
    game.AcceptSave();
    const std::string& saves = game.console.saves.Path();
    fs::copy(saves, remains.Path("old"), fs::copy_options::recursive);
    const auto moveSavesTo = [&](const std::string& name) {
        fs::rename(saves, remains.Path(name));
        fs::copy(remains.Path("old"), saves, fs::copy_options::recursive);
    };

    AskToSave(game, kNewVolume);
    const int stops = SaveAndKill(game, INT_MAX);
    moveSavesTo("new");
    std::printf("a save has %d stops\n", stops);
    for (int point = 0; point < points; ++point) {
        SaveAndKill(game, 1 + point * (stops - 1) / (points - 1));
        moveSavesTo(std::to_string(point));
    }
}

}  // namespace

void KillAcrossASave(int points)
{
    const IdleDriver driver;  // its threads would not live on in a copy of the process
    const TempFolder remains;
    KillRepeatedly(remains, points);

    testing::internal::CaptureStderr();
    std::vector<int> volumes;
    for (int point = 0; point < points; ++point) {
        const SampleGame game({.saveFolder = remains.Path(std::to_string(point))});
        volumes.push_back(SampleGame::Read(Stat("MusicV")));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::printf("%td starts found the old save\n", std::ranges::count(volumes, kOldVolume));
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    EXPECT_THAT(volumes, testing::ElementsAre(kOldVolume, kNewVolume));
}
