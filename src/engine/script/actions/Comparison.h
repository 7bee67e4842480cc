#pragma once

#include <cstdint>

/// How a condition compares two values. Scripts store these numbers.
enum class GComparison : int32_t { Equal, Less, Greater, LessOrEqual, GreaterOrEqual };

/// False for a mode that has no name.
template <class T>
constexpr bool Compare(T left, GComparison mode, T right)
{
    switch (mode) {
    case GComparison::Equal:
        return left == right;
    case GComparison::Less:
        return left < right;
    case GComparison::Greater:
        return left > right;
    case GComparison::LessOrEqual:
        return left <= right;
    case GComparison::GreaterOrEqual:
        return left >= right;
    }
    return false;
}
