#pragma once

#include <array>
#include <cstdint>

/// The table of the reflected CRC-32 of IEEE 802.3.
extern const std::array<uint32_t, 256> crc32table;

class CChecksum {
public:
    /// Every stored save depends on these two.
    static constexpr uint32_t kStartValue = 0x436F726E;  // "Corn"
    static constexpr uint32_t kFinalValue = 0x62656174;  // "beat"

    /// The CRC-32 of `data` without the `skipLength` bytes that begin at byte `skipStart`, counted from 1.
    /// A `skipStart` of 0 is the first byte too.
    static uint32_t CRC32Calculate(const uint8_t* data, uint32_t length, uint32_t skipStart, uint32_t skipLength);
};
