#pragma once

// The sprites that widgets are built from. All but the keys are white, to be tinted.

#include "disc/sample/game/kit/Assets.h"

namespace disc::game {

inline constexpr double kCornerRadius = 14;

Sprite Plate(Size size, double radius = kCornerRadius);

/// A glowing line around a plate of that size.
Sprite Halo(Size size, double radius = kCornerRadius);

Sprite Glow(Size size);

/// A key of the keyboard. The characters of "<>^v" make a row of arrow keys.
Sprite KeyCap(const std::string& legend);

}  // namespace disc::game
