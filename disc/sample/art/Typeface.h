#pragma once

#include <cairo.h>

namespace disc {

/// The game has one typeface, in two weights.
enum class Weight { Medium, Bold };

/// Lasts until the program ends. Throws when its file cannot be read.
cairo_font_face_t* Typeface(Weight weight);

}  // namespace disc
