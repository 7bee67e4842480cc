#pragma once

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Matrix4.h"

/// A point of a path, in the space of the path's object, and the segment that starts at it.
struct SSplinePoint {
    Vector3 inHandle;  ///< The handles are positions, not offsets.
    Vector3 outHandle;
    Vector3 position;
    float arrivalEase;  ///< With 2/3 here and 1/3 below the segment is run at an even pace.
    float departureEase;
    float fraction = 0.0f;  ///< The segment's share of the path's length.
};

/// Which of the world's axes follow a path. The others keep what they had.
using GSnapAxes = GBool[3];
inline constexpr GSnapAxes kSnapAllAxes = {true, true, true};

/// The two sides to which a path branches, as "CHANGE_SPLINES" numbers them.
enum class GBranchSide : int32_t { PositiveX = 0, NegativeX = 1, None = 4 };

/// A chain of Bezier segments for other objects to follow. It draws nothing.
struct GPathSpline : GRecord {
    static constexpr const char* m_cSetName = "PathSpline";
    static const GDataSetCallbacks m_callbacks;

    using Links = CFixedList<GObjectRef, 3>;

    Links& Branches(GBranchSide side) { return side == GBranchSide::PositiveX ? positiveBranches : negativeBranches; }

    CFixedList<SSplinePoint> points;
    int32_t samples = 10;      ///< "mxdivs": the pieces that a segment is measured in.
    float totalLength = 0.0f;  ///< In the object's own units, and short of each segment's last piece.

    Links positiveBranches;  ///< Other paths, the nearest first.
    Links negativeBranches;
    Links connections[2];  ///< Kept from the scene file; the engine follows neither list.

    /// The branch that the path's riders are on. They all share it.
    GBranchSide branchSide = GBranchSide::None;
    int32_t branchIndex = -1;

    GAttributeIndex samplesIndex;
};

inline GPools<GPathSpline, 2> g_pathSplines;

/// A place on the path is a fraction of its length. Below 0 the first segment is extended; above 1 is the end.
class GFn_PathSpline : public GFunctionSetOf<GPathSpline, GSetType::PathSpline, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    void HandleCustomTag(const GCustomTag& tag);

    /// Gives back the points and the links. The path can be read again.
    void Destroy();

    /// Measures the segments.
    void PreCalcPath();

    static Vector3 GetBezierPos(float t, const SSplinePoint& from, const SSplinePoint& to);

    /// Moves a point of the world onto the path, unless that has no points. Answers the number of its segment, from 1;
    /// -1 at exactly the end, and one more than the last segment's beyond it.
    int32_t SnapToPath(float fraction, Vector3& position, const GSnapAxes& snap = kSnapAllAxes) const;

    /// Also turns the frame's Z axis along the path. With `yawOnly` its Y axis stays as it is.
    void SnapToPath(float fraction, Matrix4& frame, const GSnapAxes& snap, bool yawOnly) const;

    /// The fraction at which a point lies; 1 for one that is not there.
    float getPointPercent(int32_t index) const;

    /// From the points' space to the world.
    Matrix4 Placement() const;

private:
    int32_t SegmentCount() const { return Data().points.GetCount() - 1; }
    const SSplinePoint& Point(int32_t index) const { return *Data().points.GetAt(index); }
    Vector3 LocalPosition(float fraction, int32_t& segmentNumber) const;

    void Read(ByteReader& in);
    void ReadLinks(ByteReader& in, GPathSpline::Links& links) const;
    void CopyTo(GFn_PathSpline copy) const;
};
