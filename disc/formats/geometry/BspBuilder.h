#pragma once

#include "platform/util/math/Vector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace disc {

/// Counter-clockwise as seen from the empty side.
using Triangle = std::array<Vector3, 3>;

/// False for a sliver that is too thin to tell which way it faces.
bool HasArea(const Triangle& triangle);

struct BspTree {
    enum class Kind { Empty = 0, Solid = 1, Split = 2 };

    struct Face {
        int32_t triangle;
        int32_t plane;
    };

    struct Node {
        Kind kind = Kind::Empty;
        int32_t plane = 0;
        int32_t front = 0;
        int32_t back = 0;
        std::vector<Face> faces = {};  ///< That bound a solid leaf.
    };

    std::vector<Node> nodes;     ///< The root comes first.
    std::vector<Vector> planes;  ///< Each with its offset in w.
};

/// The solid-leaf tree of a surface whose solids may touch but not overlap. Beyond its open edges, the faces there go
/// on for ever. Triangles without area are left out.
BspTree BuildBspTree(const std::vector<Triangle>& triangles);

}  // namespace disc
