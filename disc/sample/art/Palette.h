#pragma once

// The game's colours: warm white on a night sky, and one colour for each lane.

#include "graphics/Color.h"

namespace disc::palette {

inline constexpr Color kMidnight{13, 11, 38};     ///< The darkest: the edges of the picture, and shadows.
inline constexpr Color kNight{27, 22, 72};        ///< Backgrounds.
inline constexpr Color kDusk{54, 44, 122};        ///< Panels, and the glow behind what matters.
inline constexpr Color kLavender{168, 158, 220};  ///< Text that matters less.
inline constexpr Color kWarmWhite{255, 246, 230};

inline constexpr Color kCoral{255, 111, 105};
inline constexpr Color kAmber{254, 206, 96};  ///< Also what the screen is cleared to, wherever nothing covers it.
inline constexpr Color kMint{94, 228, 178};
inline constexpr Color kSky{96, 186, 255};

/// Upper left, upper right, lower left, lower right.
inline constexpr Color kLanes[] = {kCoral, kAmber, kMint, kSky};

constexpr Color WithAlpha(Color color, uint8_t alpha)
{
    return {color.r, color.g, color.b, alpha};
}

}  // namespace disc::palette
