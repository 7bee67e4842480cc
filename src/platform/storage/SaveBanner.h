#pragma once

#include <array>
#include <cstdint>

/// The pictures with which the console's menu shows the title's saves, in 16-bit texels as their textures store them.
struct SaveBanner {
    static constexpr uint32_t kMaxIcons = 4;
    using Icon = std::array<uint8_t, 48 * 48 * 2>;

    std::array<uint8_t, 192 * 64 * 2> picture = {};
    std::array<Icon, kMaxIcons> icons = {};
    uint32_t iconCount = 0;
};
