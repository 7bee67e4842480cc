#include "tests/support/XServer.h"

#include "platform/util/ByteReader.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

XServer::XServer()
{
    int ends[2];
    if (pipe(ends) != 0 || (m_process = fork()) < 0)
        throw std::runtime_error("cannot start a process");
    if (m_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-screen", "0", "1280x1024x24", "-fbdir",
               m_folder.Path().c_str(), "-nocursor", "-noreset", nullptr);
        std::_Exit(EXIT_FAILURE);
    }

    // The server writes the number of its display once it is ready.
    close(ends[1]);
    std::string display = ":";
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        display += digit;
    close(ends[0]);
    if (display == ":")
        throw std::runtime_error("cannot start Xvfb");
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
}

XServer::~XServer()
{
    unsetenv("DISPLAY");
    kill(m_process, SIGTERM);
    waitpid(m_process, nullptr, 0);
}

bool XServer::OnWindow(const std::string& command)
{
    return std::system(("xdotool search --sync --name Cornerbeat " + command).c_str()) == 0;
}

host::Picture XServer::ReadScreen() const
{
    // An X window dump: a header of big-endian words, a colour map, then the pixels as blue, green, red and padding.
    constexpr size_t kWidthOffset = 16;
    const std::vector<uint8_t> dump = m_folder.Read("Xvfb_screen0");
    ByteReader header(std::span<const uint8_t>{dump}.subspan(kWidthOffset));
    host::Picture screen{.width = header.I32(), .height = header.I32()};

    screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
    const uint8_t* bytes = &dump[dump.size() - screen.pixels.size() * 4];
    for (GXColor& pixel : screen.pixels) {
        pixel = {bytes[2], bytes[1], bytes[0], 255};
        bytes += 4;
    }
    return screen;
}
