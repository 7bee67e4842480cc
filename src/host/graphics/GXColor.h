#pragma once

#include <cstdint>

struct GXColor {
    uint8_t r, g, b, a;

    bool operator==(const GXColor&) const = default;
};

/// A colour register's full range: 255 is one, and a component may be negative.
struct GXColorS10 {
    int16_t r, g, b, a;
};
