#pragma once

#include <array>
#include <cstdint>

/// The built-in font's page: the ISO 8859-1 characters from the space on, in square cells of 4-bit intensities.
struct WiiFontBitmap {
    static constexpr int kFirstCharacter = 32;
    static constexpr int kCellSize = 8;
    static constexpr int kCellsPerRow = 8;
    static constexpr int kWidth = kCellsPerRow * kCellSize;
    static constexpr int kHeight = (256 - kFirstCharacter) / kCellsPerRow * kCellSize;

    using Texels = std::array<uint8_t, kWidth * kHeight / 2>;

    /// A cell is exactly one of the hardware's tiles, so the cells follow one another.
    alignas(32) static const Texels kTexels;
};
