#pragma once

#include "platform/util/math/Vector.h"

/// Where a sound or the listener is. The w components are not read.
struct _Audio3D {
    /// The range of a sound that was given no place.
    static constexpr float kUnlimitedRange = 9999.0f;

    Vector position{0.0f, 0.0f, 0.0f, 1.0f};
    Vector velocity{0.0f, 0.0f, 0.0f, 1.0f};
    Vector forward{0.0f, 0.0f, 0.0f, 1.0f};
    Vector up{0.0f, 0.0f, 0.0f, 1.0f};
    float maxDistance = 0.0f;  ///< A sound fades linearly to silence at this distance. Unused for the listener.
};
