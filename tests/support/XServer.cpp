/*
 * Runs Xvfb, and openbox if asked, as child processes, and points this process at them through the
 * environment. Window queries go through xdotool or Xlib, while the screen's pixels come straight
 * from the file in which Xvfb keeps its frame buffer. The object owns both children and ends them,
 * the window manager before the server that it depends on.
 */
#include "tests/support/XServer.h"

#include "host/video/WindowImage.h"
#include "platform/util/ByteReader.h"

#include <X11/Xlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

/// What a command prints, if it succeeds.
std::optional<std::string> Output(const std::string& command)
{
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return std::nullopt;
    std::string text;
    char buffer[256];
    // A line longer than 255 characters arrives in several pieces, which the appending joins
    // again.
    while (fgets(buffer, sizeof buffer, output))
        text += buffer;
    // A status other than zero discards the text, even if something was printed. For a pipeline it
    // is the status of the last command.
    if (pclose(output) != 0)
        return std::nullopt;
    return text;
}

void Stop(int process)
{
    // Zero means that there is no process. Passed to kill, it would signal the whole process group
    // of the caller.
    if (process > 0) {
        kill(process, SIGTERM);
        // Waiting reaps the child, so no zombie stays behind.
        waitpid(process, nullptr, 0);
    }
}

}  // namespace

XServer::XServer(host::Size screen, bool sharesMemory)
{
    const std::string geometry = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    int ends[2];
    if (pipe(ends) != 0 || (m_process = fork()) < 0)
        throw std::runtime_error("cannot start a process");
    if (m_process == 0) {
        // Has the kernel end the server if its parent dies without running the destructor. The
        // setting survives the exec below.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const char* sharing = sharesMemory ? "+extension" : "-extension";
        // With -displayfd the server picks a free display and writes its number to the pipe. With
        // -fbdir it keeps the screen in a file, which ReadScreen needs, and -noreset keeps it from
        // resetting when its last client leaves.
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-screen", "0", geometry.c_str(),
               "-fbdir", m_folder.Path().c_str(), "-nocursor", "-noreset", sharing, "MIT-SHM", nullptr);
        // Reached only if the exec failed. _Exit leaves out the exit handlers and stream buffers
        // that the child copied from its parent.
        std::_Exit(EXIT_FAILURE);
    }

    // The server writes the number of its display once it is ready.
    close(ends[1]);
    std::string display = ":";
    // The bytes 9, 9 and a newline give ":99". As the parent has closed its writing end, a server
    // that dies early ends the loop by end of file and leaves the bare colon.
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        display += digit;
    close(ends[0]);
    if (display == ":") {
        Stop(m_process);  // no destructor will
        throw std::runtime_error("cannot start Xvfb");
    }
    setenv("DISPLAY", display.c_str(), 1);
    // Programs that prefer Wayland would otherwise open their windows elsewhere.
    unsetenv("WAYLAND_DISPLAY");
}

XServer::~XServer()
{
    Stop(m_windowManager);
    unsetenv("DISPLAY");
    Stop(m_process);
}

bool XServer::CanManageWindows()
{
    return std::system("command -v openbox >/dev/null") == 0;
}

void XServer::StartWindowManager()
{
    const std::string ready = m_folder.Path("managing");
    if ((m_windowManager = fork()) < 0)
        throw std::runtime_error("cannot start a process");
    if (m_windowManager == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The touched file is the signal that the loop below waits for.
        execlp("openbox", "openbox", "--sm-disable", "--startup", ("touch " + ready).c_str(), nullptr);
        std::_Exit(EXIT_FAILURE);
    }

    // It runs the startup command once it has taken the screen over.
    using namespace std::chrono_literals;
    for (auto waited = 0ms; !m_folder.Has("managing"); waited += 10ms) {
        // One that has ended is gone, and its number may soon be another process's.
        if (waitpid(m_windowManager, nullptr, WNOHANG) != 0) {
            // Already reaped, so the destructor must not signal this number.
            m_windowManager = 0;
            throw std::runtime_error("cannot start openbox");
        }
        // Here the process may still run. Its number is kept, and the destructor stops it.
        if (waited > 30s)
            throw std::runtime_error("cannot start openbox");
        std::this_thread::sleep_for(10ms);
    }
}

void XServer::Kill()
{
    if (m_process <= 0)
        return;
    // SIGKILL cannot be caught, so the server gets no chance to clean up or to take leave of its
    // clients.
    kill(m_process, SIGKILL);
    waitpid(m_process, nullptr, 0);
    m_process = 0;
}

bool XServer::OnWindow(const std::string& command)
{
    // With --sync, xdotool waits until a window of that name exists.
    return std::system(("xdotool search --sync --name Cornerbeat " + command).c_str()) == 0;
}

std::optional<host::Rect> XServer::WindowGeometry()
{
    const std::optional<std::string> text =
        Output("xdotool search --sync --name Cornerbeat getwindowgeometry --shell %1");
    if (!text)
        return std::nullopt;

    // Lines of NAME=VALUE.
    host::Rect geometry;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // "WIDTH=640" splits at 5 into WIDTH and 640. A line without an equals sign counts as a
        // name with the value 0.
        const size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const int value = equals == std::string::npos ? 0 : std::atoi(line.c_str() + equals + 1);
        // Names outside this table are ignored, and a field that is not printed keeps its initial
        // value.
        for (auto [field, member] : {std::pair{"X", &host::Rect::x}, std::pair{"Y", &host::Rect::y},
                                     std::pair{"WIDTH", &host::Rect::width}, std::pair{"HEIGHT", &host::Rect::height}})
            if (name == field)
                geometry.*member = value;
    }
    return geometry;
}

std::optional<host::Rect> XServer::FrameGeometry()
{
    const std::optional<std::string> id = Output("xdotool search --sync --name Cornerbeat | head -n 1");
    Display* display = id ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        return std::nullopt;

    // A window manager puts the window into its frame, which is a child of the root.
    Window window = std::stoul(*id);
    std::optional<host::Rect> geometry;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        // Xlib allocates the list of children, though only the parent is of interest here.
        if (children)
            XFree(children);
        if (parent != root) {
            window = parent;
            continue;
        }
        if (const auto frame = host::XWindowGeometry(display, window)) {
            const auto [x, y, width, height] = frame->place;
            // X counts a window's size without its border, which lies on both sides: 800 wide with
            // a border of 1 becomes 802.
            geometry = host::Rect{x, y, width + 2 * frame->border, height + 2 * frame->border};
        }
        break;
    }
    XCloseDisplay(display);
    return geometry;
}

host::Picture XServer::ReadScreen() const
{
    // An X window dump: a header of big-endian words, a colour map, then the pixels as blue, green, red and padding.
    constexpr size_t kWidthOffset = 16;
    const std::vector<uint8_t> dump = m_folder.Read("Xvfb_screen0");
    ByteReader header(std::span<const uint8_t>{dump}.subspan(kWidthOffset));
    // Braces evaluate from left to right, so the width comes from bytes 16 to 19 and the height
    // from bytes 20 to 23.
    host::Picture screen{.width = header.I32(), .height = header.I32()};

    screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
    // Counting back from the end spares working out the length of the header and colour map. A
    // screen of 1280 x 1024 takes the last 5,242,880 bytes.
    const uint8_t* bytes = &dump[dump.size() - screen.pixels.size() * 4];
    for (GXColor& pixel : screen.pixels) {
        pixel = {bytes[2], bytes[1], bytes[0], 255};
        bytes += 4;
    }
    return screen;
}
