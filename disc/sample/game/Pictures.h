#pragma once

// The pictures that are this game's own.

#include "disc/formats/ChartWriter.h"
#include "disc/sample/Catalogue.h"
#include "disc/sample/game/kit/Assets.h"

namespace disc::game {

/// Each lane has a corner, a colour, a shape, and a key for either player.
struct LaneLook {
    Lane lane;
    Point corner;  ///< Which way it lies from the middle: 1 or -1 on each axis.
    Color color;
    int sides;
    double turn;  ///< Degrees from three o'clock to one of the shape's points.
    const char* keys[2];
};

/// In the engine's order.
inline constexpr LaneLook kLaneLooks[] = {
    {Lane::DownLeft, {-1, 1}, palette::kMint, 4, 45, {"A", "J"}},
    {Lane::DownRight, {1, 1}, palette::kSky, 6, 0, {"D", "L"}},
    {Lane::UpLeft, {-1, -1}, palette::kCoral, 64, 0, {"Q", "U"}},
    {Lane::UpRight, {1, -1}, palette::kAmber, 4, 0, {"E", "O"}},
};

/// From Perfect to Miss.
inline constexpr Color kJudgementColors[] = {palette::kAmber, palette::kMint, palette::kSky, palette::kCoral};

// A note fills its zone exactly. The ring is white.
Sprite NoteSprite(const LaneLook& look);
Sprite ZoneSprite(const LaneLook& look, int player);
Sprite RingSprite(const LaneLook& look);

/// A white beam that points right and widens on its way. Its length is that of the whole sprite.
Sprite Beam();

Sprite NightSky(double width);
Sprite Emblem();
Sprite Wordmark();
Sprite CoverOf(const catalogue::Song& song);
Sprite Heart();
Sprite Backspace();

/// The frame is the rating. The harder the difficulty, the more stars there are to win.
Sprite Stars(catalogue::Difficulty difficulty);

// The instruments of the mini events.
Sprite Turntable();
Sprite Drum();
Sprite PianoKey();
Sprite Pointer();

}  // namespace disc::game
