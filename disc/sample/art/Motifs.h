#pragma once

// The drawings that make the game's screens look like one another.

#include "disc/sample/art/Canvas.h"

namespace disc {

/// The picture as the player sees it. The 2D layer spans the same picture with 528 units in height.
inline constexpr Rect kScreen{0, 0, 640, 480};

/// Towards each lane's corner, in the order of palette::kLanes.
inline constexpr Point kCornerDirections[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

/// Covers an area with a starry night, lit from each corner in that lane's colour.
void DrawNightSky(Canvas& canvas, const Rect& area);

/// The game's emblem, `size` across: four corners in the lanes' colours around a beat.
void DrawEmblem(Canvas& canvas, Point centre, double size);
void DrawEmblemCorner(Canvas& canvas, Point centre, double size, size_t lane);

}  // namespace disc
