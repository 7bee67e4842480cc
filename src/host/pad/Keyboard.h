#pragma once

#include <string_view>

/// The keyboard plays the first two remotes, and the mouse points with the first.
namespace host {

void OpenKeyboard();

// For scripts, which call a key by SDL's name for its position. One that the game does not use does nothing.

bool IsKeyName(std::string_view name);
void SetKey(std::string_view name, bool down);

/// Holds the key for three frames.
void TapKey(std::string_view name);

}  // namespace host
