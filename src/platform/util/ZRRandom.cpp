/*
 * Seeds a Mersenne Twister from two time values and a count of earlier generators, then draws
 * bounded numbers from it by masking and rejection.
 */
#include "platform/util/ZRRandom.h"

#include <bit>

namespace {

uint32_t FoldBytes(uint32_t value)
{
    uint32_t folded = 0;
    // Treats the bytes as base-257 digits: 0x0102 gives 259.
    for (int shift = 24; shift >= 0; shift -= 8)
        folded = folded * 257 + (value >> shift & 0xFF);
    return folded;
}

uint32_t Seed(int8_t second, uint32_t milliseconds)
{
    static uint32_t generatorsMade = 0;
    return (FoldBytes(static_cast<uint32_t>(second)) + generatorsMade++) ^ FoldBytes(milliseconds);
}

}  // namespace

ZRRandom::ZRRandom(int8_t second, uint32_t milliseconds) : m_generator(Seed(second, milliseconds)) {}

// For a max of 5 the mask is 7, and draws of 6 or 7 are repeated.
uint32_t ZRRandom::IntRange(uint32_t max)
{
    // Drawing again, where a remainder would do, keeps every value equally likely.
    const uint64_t mask = (uint64_t{1} << std::bit_width(max)) - 1;
    for (;;) {
        if (const auto value = static_cast<uint32_t>(m_generator() & mask); value <= max)
            return value;
    }
}
