#pragma once

struct Vec {
    float x, y, z;
};

/// The vector's length. Nearly every file of the engine sees this one, so it does without <cmath>.
inline float PSVECMag(const Vec& v)
{
    return __builtin_sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}
