#include "host/Session.h"

#include "host/Device.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "host/os/OSMemory.h"
#include "host/os/OSSystem.h"
#include "host/os/Processor.h"

#include <SDL.h>

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

namespace host {
namespace {

constexpr Ticks kEventPeriod = 8 * kTicksPerMillisecond;

void PumpEventsRegularly();

Settings g_settings;
std::vector<Device> g_devices;
bool g_eventsOpen = false;
Interrupt g_eventTimer{PumpEventsRegularly};

Ending g_ending;
bool g_failedAtStop = false;
std::jmp_buf* g_runExit = nullptr;  // null outside Run

std::terminate_handler g_previousTerminate = nullptr;

/// What the host and the libraries take besides the game's heaps can run out under a limit on the address space that
/// the game could not tell beforehand would be too small: that ends the program in one line instead of an abort. The
/// saves are written whole or not at all.
[[noreturn]] void EndUnlessOutOfMemory()
{
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        std::fputs("cornerbeat: the memory has run out: raise ulimit -v, or end other programs\n", stderr);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void PumpEventsRegularly()
{
    g_eventTimer.RaiseAfter(kEventPeriod);
    PumpEvents();
}

void OpenEvents()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        Fail("cannot start SDL: %s", SDL_GetError());
    g_eventsOpen = true;
    g_eventTimer.Raise();
}

[[noreturn]] void LeaveRun()
{
    if (g_runExit)
        std::longjmp(*g_runExit, 1);
    Exit(g_ending, nullptr);
}

void PrintFailure(const char* format, va_list arguments)
{
    std::fputs("cornerbeat: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}

}  // namespace

const Settings& CurrentSettings()
{
    return g_settings;
}

void Start(const Settings& settings)
{
    // Beyond the limit of a file's size, or to a reader that has gone, a write fails, and whoever wrote reports it,
    // instead of the process ending.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    if (std::get_terminate() != EndUnlessOutOfMemory)
        g_previousTerminate = std::set_terminate(EndUnlessOutOfMemory);
    g_settings = settings;
    g_failedAtStop = false;
    StartClock(settings.unattended, settings.restart.uptime);
    if (settings.script)
        StartScript(settings.scriptName, *settings.script, settings.restart.scriptLinesRun);
    if (!settings.unattended)
        OpenEvents();
}

void Stop()
{
    StopProcessor();
    StopScript();
    StopButtons();
    while (!g_devices.empty()) {
        const Device device = g_devices.back();
        g_devices.pop_back();
        device.stop();
    }
    StopMemory();
    if (g_eventsOpen)
        SDL_Quit();
    g_eventsOpen = false;
}

Ending Run(void (*program)(void*), void* context)
{
    std::jmp_buf exit;
    g_runExit = &exit;
    g_ending = {};
    if (setjmp(exit) == 0)
        program(context);
    g_runExit = nullptr;
    return g_ending;
}

void End(Ending::Cause cause, uint32_t resetCode)
{
    g_ending = {.cause = cause,
                .restart = {.resetCode = resetCode, .uptime = Now(), .scriptLinesRun = ScriptLinesRun()}};
    EscapeToMainThread(LeaveRun);
}

void Exit(const Ending& ending, char** argv)
{
    Stop();
    const bool failed = ending.cause == Ending::Cause::Failure || g_failedAtStop;
    if (ending.cause == Ending::Cause::Returned)
        std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);

    // The program was cut off in mid-call, so its globals are in no state to be destroyed.
    std::fflush(nullptr);
    if (ending.cause == Ending::Cause::Restart && argv && !failed) {
        Relaunch(ending.restart, argv);
        std::perror("cornerbeat: cannot restart");
        std::_Exit(EXIT_FAILURE);
    }
    std::_Exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

void Fail(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintFailure(format, arguments);
    va_end(arguments);
    End(Ending::Cause::Failure);
}

void FailAtStop(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintFailure(format, arguments);
    va_end(arguments);
    g_failedAtStop = true;
}

void Attach(const Device& device)
{
    if (std::ranges::find(g_devices, device.stop, &Device::stop) == g_devices.end())
        g_devices.push_back(device);
}

void PumpEvents()
{
    SDL_Event event;
    while (g_eventsOpen && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)  // the window was closed, or a signal asked the process to end
            PressPowerButton();
        for (const Device& device : g_devices) {
            if (device.handleEvent)
                device.handleEvent(event);
        }
    }
}

void AnnounceMemoryChange(const void* start, size_t size)
{
    for (const Device& device : g_devices) {
        if (device.memoryChanged)
            device.memoryChanged(start, size);
    }
}

void AnnounceRetrace()
{
    for (const Device& device : g_devices) {
        if (device.retrace)
            device.retrace();
    }
}

}  // namespace host
