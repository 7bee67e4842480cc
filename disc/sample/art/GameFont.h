#pragma once

#include "disc/formats/picture/FontWriter.h"
#include "disc/sample/art/Typeface.h"

namespace disc {

/// The measures of the game's fonts, in units of the 2D layer at a scale of 1.
inline constexpr int kFontSize = 34;
inline constexpr int kFontHeight = 44;
inline constexpr int kFontBaseline = 34;  ///< Below the top of a text.
inline constexpr int kFontLineAdvance = 42;

/// The typeface as a font for the game, with every character of ISO 8859-1. It looks its best at scales from 0.4 to 1.
Font MakeGameFont(Weight weight);

}  // namespace disc
