#pragma once

#include <cstdint>
#include <random>

/// The platform's random numbers, which vary the sounds. The engine has generators of its own.
class ZRRandom {
public:
    /// Seeded from the calendar's second and the timer. Two generators made at the same moment still differ.
    ZRRandom(int8_t second, uint32_t milliseconds);

    /// Uniform over 0 to `max`, both included.
    uint32_t IntRange(uint32_t max);

private:
    std::mt19937 m_generator;
};
