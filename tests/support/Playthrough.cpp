/*
 * Runs the program in a child process and collects what it leaves behind. Play writes the script
 * and forks; the child sets up its environment, directory, streams and limits before it turns into
 * the program, while the parent waits and then reads the output files. Nothing the child sets
 * affects the test's own process.
 */
#include "tests/support/Playthrough.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kCannotRun = 127;
constexpr int kKilledBySignal = 128;

std::filesystem::path BuildFolder()
{
    // Goes by the running test program, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void Redirect(int stream, const char* file)
{
    // The copy that dup2 makes does not inherit O_CLOEXEC, so the stream survives execv and the
    // extra descriptor does not. Truncating drops the output of an earlier Play.
    dup2(open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), stream);
}

void SetEnvironment(const Playthrough& game)
{
    for (const char* setting : {"CORNERBEAT_TV", "CORNERBEAT_ASPECT", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(setting);
    setenv("CORNERBEAT_SCRIPT", "script.txt", 1);
    setenv("CORNERBEAT_SAVES", game.folder.Path("saves").c_str(), 1);
    // Comes last, so that a test can replace even the two variables above.
    for (const auto& [name, value] : game.environment)
        setenv(name.c_str(), value.c_str(), 1);
}

[[noreturn]] void BecomeProgram(const Playthrough& game)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that times out leaves nothing running
    SetEnvironment(game);

    std::string program = BuildFolder() / "cornerbeat";
    // execv wants pointers to writable strings, so they point into copies that live until the
    // call.
    std::vector<std::string> arguments = game.arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The output files have relative names, so the directory has to change first.
    if (chdir(game.folder.Path().c_str()) == 0) {
        Redirect(STDOUT_FILENO, "stdout.txt");
        Redirect(STDERR_FILENO, "stderr.txt");
        // With both ends closed but for standard output, writing meets a pipe without a reader.
        // The stdout.txt made above stays behind, empty, for Play to read.
        if (int pipeEnds[2]; game.outputClosed && pipe(pipeEnds) == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        for (const auto& [resource, size] :
             {std::pair{RLIMIT_FSIZE, game.fileSizeLimit}, std::pair{RLIMIT_AS, game.addressSpaceLimit}}) {
            // The hard limit goes down with the soft one, so an unprivileged program cannot raise
            // it again.
            const rlimit limit{size, size};
            if (size != 0)
                setrlimit(resource, &limit);
        }
        execv(program.c_str(), argv.data());
    }
    // Reached if chdir or execv fails. It skips the exit handlers and buffers that the child
    // inherited from the test.
    std::_Exit(kCannotRun);
}

}  // namespace

Playthrough::Result Playthrough::Play(std::string_view script) const
{
    folder.Write("script.txt", script);
    const pid_t child = fork();
    if (child == 0)
        BecomeProgram(*this);

    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        throw std::runtime_error("cannot run the program");
    // An exit with 3 gives 3, and death by SIGKILL, signal 9, gives 137. Linux counts ru_maxrss in
    // kilobytes.
    return {.status = WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBySignal + WTERMSIG(status),
            .output = folder.ReadText("stdout.txt"),
            .errors = folder.ReadText("stderr.txt"),
            .peakResidentBytes = static_cast<size_t>(usage.ru_maxrss) * 1024};
}

std::string SampleDiscFolder()
{
    return BuildFolder() / "disc";
}
