#pragma once

#include "platform/input/Buttons.h"

#include <array>
#include <cstdint>

class ZRInput;

/// The game's action buttons, by the numbers that scripts know them by.
inline constexpr std::array<uint32_t, 12> g_ButtonMap_BOP = {
    kButtonZ, kButtonB, kButtonC, kButtonA, kButtonZ,    kButtonB,
    kButtonC, kButtonA, kButtonB, kButtonA, kButtonPlus, kButtonMinus,
};

/// The action buttons that belong to the two hands.
enum class HandButton { Nunchuk, Remote };

/// The focus through which the game sees the controllers. It hears of no button while a system screen has them.
ZRInput& GetGameInput();

/// Whether the player is holding the button.
bool GetPressedMult(uint32_t controller, HandButton button);

/// Whether the first player has just pressed it.
bool GetEdge(HandButton button);
