/*
 * Builds the table one byte value at a time, then runs a buffer through it while leaving out one
 * window of bytes.
 */
#include "platform/util/codecs/CChecksum.h"

#include <algorithm>

constexpr std::array<uint32_t, 256> crc32table = [] {
    constexpr uint32_t kPolynomial = 0xEDB88320;
    std::array<uint32_t, 256> table = {};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder >> 1) ^ (remainder & 1 ? kPolynomial : 0);
        table[byte] = remainder;
    }
    return table;
}();

uint32_t CChecksum::CRC32Calculate(const uint8_t* data, uint32_t length, uint32_t skipStart, uint32_t skipLength)
{
    const uint32_t firstSkipped = std::max(skipStart, 1u) - 1;
    uint32_t crc = kStartValue;
    for (uint32_t i = 0; i < length; ++i) {
        // The first test keeps the subtraction from wrapping. With skipStart 5 and skipLength 4,
        // firstSkipped is 4 and indices 4 to 7 are left out.
        if (i < firstSkipped || i - firstSkipped >= skipLength)
            crc = crc32table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ kFinalValue;
}
