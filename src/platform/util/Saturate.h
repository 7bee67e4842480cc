#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

/// Drops the fraction. A value beyond the integer's range gives its nearest end, and NaN gives 0.
/// Every conversion from a float goes through here, because a plain cast of such a value is undefined.
template <std::integral Integer = int32_t, std::floating_point Float>
constexpr Integer Saturate(Float value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<Float>(Limits::max()))
        return Limits::max();
    if (value > static_cast<Float>(Limits::min()))
        return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : 0;
}
