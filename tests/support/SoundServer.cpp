/*
 * Runs a private PulseAudio server with a null sink and points this process at it through
 * environment variables. The constructor returns only once the server accepts connections, and
 * throws if it ends early or takes too long. Pause and Resume stop and continue the whole process
 * by signals, and the destructor ends it and waits for it.
 */
#include "tests/support/SoundServer.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

/// Whether the server answers on its socket.
bool Answers(const std::string& socketPath)
{
    sockaddr_un address{.sun_family = AF_UNIX};
    // The address starts out zeroed, so stopping one byte short leaves the path terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
    // Connects rather than looking for the file, because the socket's file appears before the
    // server listens on it.
    const bool answers = connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(connection);
    return answers;
}

}  // namespace

SoundServer::SoundServer(uint32_t rate)
{
    const std::string socketPath = m_folder.Path("native");
    const std::string sink = "module-null-sink rate=" + std::to_string(rate);
    const std::string protocol = "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath;

    // Its settings and its state stay in the folder, whatever the user's own say, for they could change its pace. All
    // is made ready before the fork, which leaves one thread.
    constexpr std::string_view kPlaces[] = {"HOME", "XDG_CONFIG_HOME", "PULSE_CONFIG_PATH", "PULSE_STATE_PATH",
                                            "PULSE_RUNTIME_PATH"};
    std::vector<std::string> environment;
    for (const std::string_view place : kPlaces)
        environment.push_back(std::string(place) + "=" + m_folder.Path());
    // Takes over the other variables and leaves out those set above, so that no name occurs twice
    // with different values.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        if (std::ranges::find(kPlaces, name) == std::end(kPlaces))
            environment.emplace_back(*variable);
    }
    // These point into the strings of `environment`, which must not change from here until the
    // child has used them.
    std::vector<char*> variables;
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    // "-n" skips the default startup script, so only the two modules given by "-L" are loaded. The
    // idle time of -1 keeps the server running while no client is connected.
    const char* arguments[] = {"pulseaudio",
                               "-n",
                               "--daemonize=no",
                               "--system=no",
                               "--exit-idle-time=-1",
                               "--use-pid-file=no",
                               "--disable-shm=yes",
                               "--log-level=error",
                               "-L",
                               sink.c_str(),
                               "-L",
                               protocol.c_str(),
                               nullptr};

    if ((m_process = fork()) < 0)
        throw std::runtime_error("cannot start a process");
    if (m_process == 0) {
        // Linux sends this signal when the thread that forked ends, so the server lasts no longer
        // than the thread that made this object.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execvpe(arguments[0], const_cast<char**>(arguments), variables.data());
        std::_Exit(EXIT_FAILURE);
    }

    using namespace std::chrono_literals;
    for (auto waited = 0ms; !Answers(socketPath); waited += 10ms) {
        // WNOHANG gives 0 while the child is still running. Anything else means that it has gone
        // and been reaped already, so it must not be signalled or waited for again.
        const bool ended = waitpid(m_process, nullptr, WNOHANG) != 0;
        if (ended || waited > 30s) {
            // One that is still starting is stopped, for no destructor will.
            if (!ended) {
                kill(m_process, SIGKILL);
                waitpid(m_process, nullptr, 0);
            }
            throw std::runtime_error("cannot start pulseaudio");
        }
        std::this_thread::sleep_for(10ms);
    }
    // Set only now that the server answers. Programs started from here on inherit both variables,
    // so their sound goes to this server too.
    setenv("PULSE_SERVER", ("unix:" + socketPath).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

SoundServer::~SoundServer()
{
    unsetenv("PULSE_SERVER");
    unsetenv("SDL_AUDIODRIVER");
    if (m_process > 0) {
        Resume();  // a stopped process would not end
        kill(m_process, SIGTERM);
        // Reaps the process, and makes sure that it has ended before the folder with its socket
        // and state is destroyed.
        waitpid(m_process, nullptr, 0);
    }
}

void SoundServer::Pause() const
{
    // SIGSTOP cannot be caught, so the server freezes at once. Its connections stay open, and
    // clients merely see no progress until Resume.
    if (m_process > 0)
        kill(m_process, SIGSTOP);
}

void SoundServer::Resume() const
{
    if (m_process > 0)
        kill(m_process, SIGCONT);
}
