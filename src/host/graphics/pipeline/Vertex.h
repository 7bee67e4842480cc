#pragma once

#include "host/graphics/GXColor.h"

#include <span>

namespace host {

/// The one layout that the driver sees, so that draws of any vertex format share a buffer.
struct Vertex {
    float position[3]{};
    float normal[3]{};
    GXColor color{255, 255, 255, 255};
    float texCoord0[2]{};
    float texCoord1[2]{};
};

struct Mesh {
    std::span<const Vertex> vertices;
    std::span<const uint32_t> triangles;  ///< Three indices each.
};

}  // namespace host
