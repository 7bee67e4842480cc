#pragma once

/// Starts listening to the machine's gamepads and real remotes, unless the run is unattended. Each takes the first
/// player who has none, and may come and go at any time.
void PADInit();

namespace host {

/// Harmless for a player who has no gamepad.
void SetGamepadRumble(int player, bool on);

}  // namespace host
