#pragma once

#include "disc/formats/picture/TextureEncoder.h"

#include <map>

namespace disc {

/// Measures are in the units of the 2D layer at a scale of 1, however fine the page is.
struct FontGlyph {
    float s0 = 0.0f, t0 = 0.0f, s1 = 0.0f, t1 = 0.0f;  ///< Its rectangle on the page, from 0 to 1.
    int advanceBefore = 0;                             ///< From the pen to the rectangle's left edge.
    int width = 0;
    int advanceAfter = 0;  ///< From that edge to the next pen position.
};

struct Font {
    float height = 0.0f;  ///< Of every glyph's rectangle.
    float lineAdvance = 0.0f;
    float firstBlockOffset = 0.0f;  ///< Raises the first text of each frame, and no other.
    FontGlyph defaultGlyph;
    std::map<uint8_t, FontGlyph> glyphs;  ///< By ISO 8859-1 code.
    EncodedTexture page;                  ///< In any format but IA4 and IA8.
};

/// A font, for "fonts/NAME.fnt".
Bytes WriteFont(const Font& font);

}  // namespace disc
