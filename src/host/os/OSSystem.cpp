/*
 * Turns button presses into interrupts that run the program's callbacks, passes the requests to
 * end or restart the session on to the host, and prints reports and panics to standard error. The
 * buttons' callbacks and the reset button's release time are global and last until StopButtons.
 */
#include "host/os/OSSystem.h"

#include "host/Session.h"
#include "host/os/Interrupt.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr host::Ticks kResetButtonHold = host::kTicksPerSecond / 10;

class Button {
public:
    void SetCallback(OSButtonCallback callback) { m_callback = callback; }
    void Press() { m_interrupt.Raise(); }

private:
    static void Notify(void* button)
    {
        // The callback is looked up on delivery, not on the press, so one that was cleared in
        // between is not called.
        if (const OSButtonCallback callback = static_cast<Button*>(button)->m_callback)
            callback();
    }

    OSButtonCallback m_callback = nullptr;
    // The interrupt holds this object's address, so a Button must stay where it was built.
    host::Interrupt m_interrupt{Notify, this};
};

Button g_powerButton;
Button g_resetButton;
host::Ticks g_resetReleaseTime = 0;

}  // namespace

void OSInit() {}

void OSSetGQR(uint32_t, uint32_t) {}

void OSSetPowerCallback(OSButtonCallback callback)
{
    g_powerButton.SetCallback(callback);
}

void OSSetResetCallback(OSButtonCallback callback)
{
    g_resetButton.SetCallback(callback);
}

bool OSGetResetButtonState()
{
    // Nothing has to release the button: it reads as up once the clock reaches the release time.
    return host::Now() < g_resetReleaseTime;
}

void OSShutdownSystem()
{
    host::End(host::Ending::Cause::PowerOff);
}

void OSReturnToMenu()
{
    host::End(host::Ending::Cause::ReturnToMenu);
}

void OSRestart(uint32_t resetCode)
{
    host::End(host::Ending::Cause::Restart, resetCode);
}

uint32_t OSGetResetCode()
{
    return host::CurrentSettings().restart.resetCode;
}

void OSReport(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

void OSPanic(const char* file, int line, const char* format, ...)
{
    std::fprintf(stderr, "%s:%d: ", file, line);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    // Aborts the process at once instead of ending the session through host::End.
    std::abort();
}

namespace host {

void PressPowerButton()
{
    g_powerButton.Press();
}

void PressResetButton()
{
    // Set before the interrupt is raised, so that a callback that asks for the button's state
    // finds it held.
    g_resetReleaseTime = Now() + kResetButtonHold;
    g_resetButton.Press();
}

void StopButtons()
{
    g_powerButton.SetCallback(nullptr);
    g_resetButton.SetCallback(nullptr);
    g_resetReleaseTime = 0;
}

}  // namespace host
