#pragma once

#include <cstdint>

/// A reading of the engine's clock. The reset count grows whenever the clock is set back, so that a later reading
/// always compares greater.
struct SEngineTime {
    double seconds = 0.0;
    uint32_t resetCount = 0;

    /// Earlier than every frame: the time of something that has never been updated.
    static constexpr SEngineTime Never() { return {-99999.0, 0}; }

    constexpr bool operator>(const SEngineTime& other) const
    {
        return resetCount != other.resetCount ? resetCount > other.resetCount : seconds > other.seconds;
    }
    constexpr bool operator<(const SEngineTime& other) const { return other > *this; }
    constexpr bool operator==(const SEngineTime&) const = default;
};
