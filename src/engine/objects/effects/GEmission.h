#pragma once

// What emitters have in common, whether they stand in the world or on the screen.

#include "engine/core/attributes/GVariant.h"
#include "platform/util/math/Vector.h"

#include <initializer_list>

/// How many particles an emitter gives off, and how fast they leave it.
struct GEmission {
    /// How many are due after `dt` more seconds. A fraction is kept for the next call.
    int32_t TakeDue(float dt);

    /// A random share of a new particle's velocity along one axis.
    float Spread() const;

    float force;         ///< The speed along the emitter's own up direction.
    float burst;         ///< The most that Spread gives, either way.
    float rate = 20.0f;  ///< Particles a second.
    float carry = 0.0f;
    GBool active = true;
};

/// A direction in which a box extends, and its whole width in that direction.
struct GEmissionAxis {
    Vector3 direction;
    float width;
};

/// With one or two axes the box is a line or a rectangle.
Vector3 RandomPointInBox(const Vector3& centre, std::initializer_list<GEmissionAxis> axes);

/// With two axes the ball is a disc. It gives the centre if it keeps missing, as it does for a radius of 0.
Vector3 RandomPointInBall(const Vector3& centre, std::initializer_list<Vector3> axes, float radius);
