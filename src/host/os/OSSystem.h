#pragma once

#include <cstdint>

using OSButtonCallback = void (*)();

/// Brings the operating system up. host::Start has done all of that already, so nothing is left to do here.
void OSInit();

/// Sets one of the paired-single unit's quantisation registers, which say how its quantised loads and stores convert.
/// The host's processor has no such unit: nothing on this machine loads or stores through them.
void OSSetGQR(uint32_t index, uint32_t value);

/// The callbacks run as interrupts.
void OSSetPowerCallback(OSButtonCallback callback);
void OSSetResetCallback(OSButtonCallback callback);

/// Whether the reset button is held down at this moment.
bool OSGetResetButtonState();

/// These three end the session (see host::Run), from any thread or interrupt. The host has no menu to return to.
[[noreturn]] void OSShutdownSystem();
[[noreturn]] void OSReturnToMenu();
[[noreturn]] void OSRestart(uint32_t resetCode);

/// The code given to the OSRestart that led to this session; 0 after a cold start.
uint32_t OSGetResetCode();

/// Prints to standard error.
[[gnu::format(printf, 1, 2)]] void OSReport(const char* format, ...);

/// For a fault of the program itself: prints the place and the message, and aborts.
[[noreturn, gnu::format(printf, 3, 4)]] void OSPanic(const char* file, int line, const char* format, ...);

namespace host {

void PressPowerButton();

/// Holds the button for a tenth of a second.
void PressResetButton();

/// Forgets the callbacks and lets go of the buttons.
void StopButtons();

}  // namespace host
