#pragma once

#include "host/Settings.h"

#include <cstdint>

/// A session is one life of the console: Start, then the console's calls (usually inside Run), then Stop.
namespace host {

/// Turns the console on. Devices open later, when their libraries are initialised. Fails on a bad script.
void Start(const Settings& settings);

/// Ends every thread but the main one, stops the devices and frees the arena. Harmless when nothing has started.
void Stop();

/// Why Run came back.
struct Ending {
    enum class Cause { Returned, PowerOff, ReturnToMenu, Restart, Failure };

    Cause cause = Cause::Returned;
    Restart restart;  ///< What to start the next session with, after Cause::Restart.
};

/// Calls `program` on the main thread until it returns or until anything, on any thread, turns the console off. In that
/// case the calls under way are abandoned as a power cut would leave them: no destructor runs.
Ending Run(void (*program)(void*), void* context);

template <typename Program>
Ending Run(Program program)
{
    return Run([](void* context) { (*static_cast<Program*>(context))(); }, &program);
}

/// Makes Run come back with `cause`. Outside Run it stops the host and ends the process.
[[noreturn]] void End(Ending::Cause cause, uint32_t resetCode = 0);

/// Stops the host and ends the process as `ending` asks. A restart runs the program anew with the arguments `argv`.
[[noreturn]] void Exit(const Ending& ending, char** argv);

}  // namespace host
