#pragma once

/// Moves `value` towards `target` for `dt` seconds as a critically damped spring does: as fast as it can without
/// overshooting. `rate` is its natural frequency, in radians a second. For floats and vectors.
template <class T>
constexpr void StepDampedSpring(T& value, T& velocity, const T& target, float rate, float dt)
{
    const float x = rate * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // very nearly exp(-x)
    const T offset = value - target;
    const T travel = (velocity + rate * offset) * dt;
    velocity = (velocity - rate * travel) * decay;
    value = target + (offset + travel) * decay;
}
