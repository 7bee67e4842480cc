#pragma once

#include <cstddef>

union SDL_Event;

/// What the host offers to its devices. See also os/Clock.h, os/Interrupt.h and the table of commands in Script.cpp.
namespace host {

/// The hooks of a device; only `stop` is required.
struct Device {
    /// Closes the device and forgets all its state, for the process may start another session. Called on the main
    /// thread, after the other threads have ended and the interrupts have been cancelled, last attached first.
    void (*stop)() = nullptr;

    /// Sees every event of the window, the keyboard, the mouse and the gamepads. Never called in an unattended run.
    void (*handleEvent)(const SDL_Event& event) = nullptr;

    /// The program has flushed this memory from the data cache: whatever the device has made of it is out of date.
    void (*memoryChanged)(const void* start, size_t size) = nullptr;

    /// Called at every retrace, after the video library's callbacks: the moment at which the television takes up the
    /// picture that it has been given.
    void (*retrace)() = nullptr;
};

/// Adds a device to the running session, usually from its library's Init. Attaching it again changes nothing.
/// A device initialises and quits the SDL subsystems that it needs itself.
void Attach(const Device& device);

/// Hands SDL's waiting events to the devices. The host does so regularly; call it to have the very latest input.
void PumpEvents();

/// Tells the devices' `memoryChanged`.
void AnnounceMemoryChange(const void* start, size_t size);

/// Tells the devices' `retrace`.
void AnnounceRetrace();

/// For what the player has to put right: prints the one line and ends the session, and the process with status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void Fail(const char* format, ...);

/// The same for a device that fails as the session stops: prints the one line, and the process ends with status 1
/// once the session has stopped.
[[gnu::format(printf, 1, 2)]] void FailAtStop(const char* format, ...);

}  // namespace host
