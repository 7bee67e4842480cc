/*
 * Makes cubic curves from lists of points and writes them, or a patch of control points, as binary
 * blocks. Through starts from the handles of Straight and replaces those of the inner points.
 * Block writes the points as they then stand.
 */
#include "disc/formats/geometry/SplineBlocks.h"

#include "disc/formats/Require.h"
#include "disc/formats/WriteFields.h"

#include <algorithm>

namespace disc {

Path Path::Straight(const std::vector<Vector3>& corners)
{
    Path path;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Handles at thirds give an even pace: between 0 and 9 they lie at 3 and 6. An end point
        // stands in for its missing neighbour, so that handle falls on the point itself.
        const auto aThirdTo = [&](size_t other) { return corners[i] + (corners[other] - corners[i]) * (1.0f / 3); };
        path.points.push_back(
            {corners[i], aThirdTo(i == 0 ? 0 : i - 1), aThirdTo(std::min(i + 1, corners.size() - 1))});
    }
    return path;
}

Path Path::Through(const std::vector<Vector3>& points)
{
    Path path = Straight(points);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // The Catmull-Rom tangent in Bézier form. The two ends keep their straight handles.
        const Vector3 tangent = (points[i + 1] - points[i - 1]) * (1.0f / 6);
        path.points[i].inHandle = points[i] - tangent;
        path.points[i].outHandle = points[i] + tangent;
    }
    return path;
}

Bytes Path::Block() const
{
    Require(!scene.empty() || (positiveBranches.empty() && negativeBranches.empty()),
            "a path with branches has to name their scene");

    ByteWriter out;
    out.U32(points.size());
    for (const PathPoint& point : points) {
        // The order differs from that of PathPoint's members.
        for (const Vector3& position : {point.inHandle, point.outHandle, point.position})
            WriteVector3(out, position);
        out.F32(point.arrivalEase).F32(point.departureEase);
    }
    for (const auto* branches : {&negativeBranches, &positiveBranches}) {
        out.U32(0);  // a list of connections, which the engine does not follow
        out.U32(branches->size());
        for (const std::string& name : *branches)
            out.PaddedString(scene).PaddedString(name);
    }
    return out.Data();
}

Bytes PatchBlock(const std::array<Vector3, 16>& points)
{
    ByteWriter out;
    for (const Vector3& point : points)
        WriteVector3(out, point).F32(1.0f);
    return out.Data();
}

}  // namespace disc
