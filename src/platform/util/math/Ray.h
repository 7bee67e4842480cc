#pragma once

#include "platform/util/math/Vector.h"

/// The stretch of a line from `startDistance` to `length`, measured from `origin` along the unit `direction`.
///
/// The tests against a collision tree keep each distance as a fraction, to put off dividing; they set the
/// denominators to 1 when they begin.
struct Ray {
    Vector origin;
    Vector direction;
    float resultDistance;  ///< Written by a collision query: how far away the hit is.
    float startDistance;
    float length;
    float resultDenominator;
    float startDenominator;
    float endDenominator;
};
