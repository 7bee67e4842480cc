#pragma once

// The custom blocks of the sets "PathSpline", "BSplinePatch" and "BSplinePatch2D".

#include "disc/formats/ByteWriter.h"
#include "platform/util/math/Vector.h"

#include <array>
#include <string>

namespace disc {

struct PathPoint {
    Vector3 position;
    Vector3 inHandle;  ///< The handles are positions, not offsets.
    Vector3 outHandle;
    float departureEase = 1.0f / 3;  ///< Of the segment that starts here: 0 and 1 make both of its ends slow.
    float arrivalEase = 2.0f / 3;
};

struct Path {
    /// Straight segments, each run at an even pace.
    static Path Straight(const std::vector<Vector3>& corners);

    /// A smooth curve through the points.
    static Path Through(const std::vector<Vector3>& points);

    /// For Object::CustomBlock.
    Bytes Block() const;

    std::vector<PathPoint> points;

    /// The paths to which a rider can change, the nearest first, on the side of its own X axis and on the other.
    /// They are objects of `scene`.
    std::vector<std::string> positiveBranches;
    std::vector<std::string> negativeBranches;
    std::string scene;
};

/// Four rows of four control points.
Bytes PatchBlock(const std::array<Vector3, 16>& points);

}  // namespace disc
