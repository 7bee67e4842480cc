#include "tests/play/IdleDriver.h"
#include "tests/play/Ordeals.h"
#include "tests/play/SampleGame.h"

#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <vector>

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

/// The stops of a traced process before and after the calls that could concern the save, each with its call. Switching
/// threads and streaming the music make up nearly all the others. Mapping memory and drawing random bits are left out
/// too: the allocator and the naming of a draft make those calls only now and then, which would make a stop a different
/// point in each copy.
class CallFilter {
public:
    bool Counts(pid_t process)
    {
        __ptrace_syscall_info call{};
        ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof call, &call);
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
            m_call = call.entry.nr;
            m_counts = std::ranges::find(kOthers, m_call) == std::end(kOthers);
        }
        if (m_counts)
            stops.push_back(m_call);
        return m_counts;
    }

    std::vector<uint64_t> stops;  ///< The call of each.

private:
    static constexpr uint64_t kOthers[] = {SYS_rt_sigprocmask, SYS_pread64,  SYS_mmap, SYS_munmap,   SYS_mremap,
                                           SYS_madvise,        SYS_mprotect, SYS_brk,  SYS_getrandom};

    bool m_counts = false;
    uint64_t m_call = 0;
};

/// Has a copy of this process accept the save, and kills it at that stop. Answers the stops it came to.
std::vector<uint64_t> SaveAndKill(SampleGame& game, size_t fatalStop)
{
    std::fflush(nullptr);
    const pid_t victim = fork();
    if (victim == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 && raise(SIGSTOP) == 0)
            game.AcceptSave();
        std::_Exit(0);
    }

    int status = 0;
    CallFilter filter;
    waitpid(victim, &status, 0);
    ptrace(PTRACE_SETOPTIONS, victim, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    for (; WIFSTOPPED(status); waitpid(victim, &status, 0)) {
        if (filter.Counts(victim) && filter.stops.size() == fatalStop)
            kill(victim, SIGKILL);
        else
            ptrace(PTRACE_SYSCALL, victim, nullptr, nullptr);
    }
    return filter.stops;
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
    const std::vector<uint64_t> stops = SaveAndKill(game, SIZE_MAX);
    moveSavesTo("new");
    ASSERT_EQ(SaveAndKill(game, SIZE_MAX), stops) << "a stop would be a different point in each copy";
    moveSavesTo("again");
    std::printf("a save has %zu stops\n", stops.size());
    for (int point = 0; point < points; ++point) {
        SaveAndKill(game, 1 + static_cast<size_t>(point) * (stops.size() - 1) / (points - 1));
        moveSavesTo(std::to_string(point));
    }
}

}  // namespace

void KillAcrossASave(int points)
{
    const IdleDriver driver;  // its threads would not live on in a copy of the process
    const TempFolder remains;
    ASSERT_NO_FATAL_FAILURE(KillRepeatedly(remains, points));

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
