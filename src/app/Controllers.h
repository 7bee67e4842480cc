#pragma once

// The controllers' steps of start-up, in their order.

#include <cstdint>

class ZRInputManager;

/// The memory that the remotes' driver is given: blocks of the second heap. Freeing answers 1 whatever it is given.
void* WIIPadAlloc(uint32_t size);
int32_t WIIPadFree(void* block);

/// Returns once the console's driver is ready.
void StartControllerLibraries();

/// Leaves the focus "Main" current, and the default.
void StartInput(ZRInputManager& input);

/// After the first scenes have loaded: drops the remotes that cannot play, and leaves the alerts to the game's scripts.
void EndInputStartup(ZRInputManager& input);

/// Gives the buttons the numbers by which scripts ask about them.
void MapActionButtons();

/// Has every player need a Nunchuk and nobody the pointer, and gives the alerts' popup its look.
void SetUpControllerAlerts(ZRInputManager& input);
