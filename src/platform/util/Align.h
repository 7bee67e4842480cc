#pragma once

#include <concepts>
#include <type_traits>

/// The greatest multiple of `unit` that is not above `value`, which must not be negative.
template <std::integral Integer>
constexpr Integer AlignDown(Integer value, std::type_identity_t<Integer> unit)
{
    return value - value % unit;
}

/// The least multiple of `unit` that is not below `value`, which must not be negative.
template <std::integral Integer>
constexpr Integer AlignUp(Integer value, std::type_identity_t<Integer> unit)
{
    return AlignDown<Integer>(value + unit - 1, unit);
}
