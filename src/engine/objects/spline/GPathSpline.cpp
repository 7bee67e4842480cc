/*
 * Holds a path of joined Bezier segments and finds the place that lies at a given share of its
 * length. Points arrive from stored data or from another path, and both ways end in PreCalcPath,
 * which measures the segments and keeps each one's share in the point that starts it. SnapToPath
 * walks those shares to find the segment, eases the motion within it and carries the result into
 * the world. Shares and total length hold only for the points and sample count they were measured
 * with, so a change to either calls for PreCalcPath again.
 */
#include "engine/objects/spline/GPathSpline.h"

#include "engine/core/loading/GSceneReference.h"
#include "engine/core/transform/GTransform.h"
#include "platform/util/ReadFields.h"
#include "platform/util/math/Bezier.h"

#include <algorithm>

namespace {

// Three vectors of 12 bytes and two floats of 4. The share of the length is not stored but
// measured after reading.
constexpr size_t kStoredPointSize = 44;
constexpr size_t kLeastLinkSize = 8;
constexpr int32_t kMostSamples = 10'000;  // far beyond any use; a wild "mxdivs" must not stall the game
constexpr float kLookAhead = 0.01f;       // of the path's length

void GPathSpline_Register(GObject& object, GDataSet& set)
{
    GFn_PathSpline(object, set).Register();
}

void GPathSpline_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_PathSpline(object, set).Update();
}

/// A path is only followed, never seen.
bool GPathSpline_Render(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

void GPathSpline_Destroy(GObject& object, GDataSet& set)
{
    GFn_PathSpline(object, set).Destroy();
}

void GPathSpline_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_PathSpline(object, set).HandleCustomTag(tag);
}

/// Scenes place things by distances that were measured without the last piece.
float MeasureSegment(const SSplinePoint& from, const SSplinePoint& to, int32_t pieces)
{
    float length = 0.0f;
    Vector3 previous = from.position;
    // A straight segment of length 8 with evenly spaced samples and 4 pieces measures 6. With one
    // piece or fewer the loop does not run and the length is 0.
    for (int32_t piece = 1; piece < pieces; ++piece) {
        const Vector3 sample = GFn_PathSpline::GetBezierPos(static_cast<float>(piece) / pieces, from, to);
        length += (sample - previous).Length();
        previous = sample;
    }
    return length;
}

/// A spawned path has room for three links in each list.
void CopyLinks(const GPathSpline::Links& from, GPathSpline::Links& to)
{
    // This appends without clearing, so links already in `to` count towards the limit; those
    // beyond it are dropped.
    for (const GObjectRef& link : from) {
        if (to.GetCount() < GPathSpline::Links::kInitialCapacity)
            to.Append(link);
    }
}

int32_t GPathSpline_GetPriority()
{
    return GFn_PathSpline::GetPriority();
}

}  // namespace

const GDataSetCallbacks GPathSpline::m_callbacks = {
    .Register = GPathSpline_Register,
    .Update = GPathSpline_Update,
    .Render = GPathSpline_Render,
    .GetPriority = GPathSpline_GetPriority,
    .Destroy = GPathSpline_Destroy,
    .HandleCustomTag = GPathSpline_HandleCustomTag,
};

void GFn_PathSpline::Register()
{
    Data().samplesIndex = Bind("mxdivs", Data().samples);
}

void GFn_PathSpline::Update()
{
    // The sample count affects every measured length, so all shares have to be worked out again.
    if (TakeChanged(Data().samplesIndex))
        PreCalcPath();
}

void GFn_PathSpline::Destroy()
{
    GPathSpline& path = Data();
    path.points.Destroy();
    for (GPathSpline::Links* links :
         {&path.connections[0], &path.negativeBranches, &path.connections[1], &path.positiveBranches})
        links->Destroy();
    path.samples = 0;
}

void GFn_PathSpline::HandleCustomTag(const GCustomTag& tag)
{
    if (tag.readFrom)
        Read(*tag.readFrom);
    else if (const GFn_PathSpline copy{tag.copyTo})
        CopyTo(copy);
}

void GFn_PathSpline::PreCalcPath()
{
    GPathSpline& path = Data();
    path.totalLength = 0.0f;
    // The first pass leaves plain lengths in `fraction`, because the total is known only at its
    // end; the second divides them. Lengths 2 and 6 become 0.25 and 0.75. When the total is 0 the
    // shares stay 0 instead of becoming 0 / 0.
    for (int32_t i = 0; i < SegmentCount(); ++i) {
        const float length = MeasureSegment(Point(i), Point(i + 1), std::min(path.samples, kMostSamples));
        path.points.GetAt(i)->fraction = length;
        path.totalLength += length;
    }
    for (int32_t i = 0; i < SegmentCount() && path.totalLength != 0.0f; ++i)
        path.points.GetAt(i)->fraction /= path.totalLength;
}

Vector3 GFn_PathSpline::GetBezierPos(float t, const SSplinePoint& from, const SSplinePoint& to)
{
    // Only the upper end is limited; a negative `t` is passed on as it is.
    return CubicBezier(from.position, from.outHandle, to.inHandle, to.position, std::min(t, 1.0f));
}

int32_t GFn_PathSpline::SnapToPath(float fraction, Vector3& position, const GSnapAxes& snap) const
{
    // This is also the answer for a fraction of exactly 1, where LocalPosition returns before it
    // numbers a segment. On an empty path `position` is left untouched.
    int32_t segmentNumber = -1;
    if (Data().points.IsEmpty())
        return segmentNumber;
    const Vector3 onPath = Placement().TransformPoint(LocalPosition(fraction, segmentNumber));
    // An axis that is not snapped keeps the caller's value, so a rider can follow x and z at a
    // height of its own.
    for (int axis = 0; axis < 3; ++axis) {
        if (snap[axis])
            position[axis] = onPath[axis];
    }
    return segmentNumber;
}

void GFn_PathSpline::SnapToPath(float fraction, Matrix4& frame, const GSnapAxes& snap, bool yawOnly) const
{
    // Nothing lies ahead of the end, so there the second sample is taken behind, at 0.99, and the
    // subtraction is turned round to keep `forward` pointing along the path.
    const bool atEnd = fraction == 1.0f;
    SnapToPath(fraction, frame.Position(), snap);
    // Starting from the snapped position makes the axes that are not snapped cancel out in
    // `forward`.
    Vector3 neighbour = frame.Position();
    SnapToPath(fraction + (atEnd ? -kLookAhead : kLookAhead), neighbour, snap);
    const Vector3 forward = atEnd ? frame.Position() - neighbour : neighbour - frame.Position();

    if (yawOnly) {
        // Crossing with the vertical twice drops the slope: a forward of (0, 3, 4) gives (1, 0, 0)
        // and then (0, 0, 1). Axis 1 is not written and stays as the caller set it.
        frame.Axis(0) = Cross(Vector3::YAXIS, forward).Normalized();
        frame.Axis(2) = Cross(frame.Axis(0), Vector3::YAXIS).Normalized();
    } else {
        frame.Face(forward, Vector3::YAXIS);
    }
}

// The share of the path that lies before a point. With shares 0.25 and 0.75, index 1 gives 0.25;
// the last point gives 1, as does any index out of range.
float GFn_PathSpline::getPointPercent(int32_t index) const
{
    if (index < 0 || index >= SegmentCount())
        return 1.0f;
    float fraction = 0.0f;
    for (int32_t i = 0; i < index; ++i)
        fraction += Point(i).fraction;
    return fraction;
}

Matrix4 GFn_PathSpline::Placement() const
{
    const GFn_Transform transform(Object());
    // Without a transform the points count as world coordinates.
    return transform ? transform.GetOrientation_Final(GSpace::World, GScale::Apply) : Matrix4::MIDENTITY;
}

/// A place on a boundary belongs to the earlier segment.
Vector3 GFn_PathSpline::LocalPosition(float fraction, int32_t& segmentNumber) const
{
    // Needs at least one point, which SnapToPath checks before it calls.
    const Vector3& end = Point(SegmentCount()).position;
    if (fraction == 1.0f)
        return end;

    float before = 0.0f;
    // Segments are numbered from 1. With shares 0.25 and 0.75, a fraction of 0.4 falls in segment
    // 2, where `t` is 0.15 / 0.75, or 0.2.
    for (segmentNumber = 1; segmentNumber <= SegmentCount(); ++segmentNumber) {
        const SSplinePoint& from = Point(segmentNumber - 1);
        if (before + from.fraction >= fraction) {
            // Only a first segment of no length can be chosen with no share of the path: at the start, dividing by
            // that share would put the rider at a place that is not a number.
            const float t = from.fraction == 0.0f ? 0.0f : (fraction - before) / from.fraction;
            // Eases of 1/3 and 2/3 leave `t` unchanged; 0 and 1 start and stop gently, turning 0.2
            // into 0.104.
            const float eased = CubicBezier(0.0f, from.departureEase, from.arrivalEase, 1.0f, std::min(t, 1.0f));
            return GetBezierPos(eased, from, Point(segmentNumber));
        }
        before += from.fraction;
    }
    // Reached when the fraction is above the sum of the shares, as when the look-ahead passes the
    // end.
    return end;
}

void GFn_PathSpline::Read(ByteReader& in)
{
    GPathSpline& path = Data();
    const int32_t count = in.Count(kStoredPointSize);
    path.points.Clear();
    if (!in.Require(path.points.Create(count), "there is not enough memory for a path"))
        return;
    for (int32_t i = 0; i < count; ++i) {
        // Braced initializers are evaluated from left to right, so this order is the order of the
        // stored fields.
        path.points.Append({.inHandle = ReadVector3(in),
                            .outHandle = ReadVector3(in),
                            .position = ReadVector3(in),
                            .arrivalEase = in.F32(),
                            .departureEase = in.F32()});
    }
    // The lists are stored in this order too; changing it would put links into the wrong lists.
    for (auto* links : {&path.connections[0], &path.negativeBranches, &path.connections[1], &path.positiveBranches})
        ReadLinks(in, *links);
    PreCalcPath();
}

void GFn_PathSpline::ReadLinks(ByteReader& in, GPathSpline::Links& links) const
{
    links.Clear();
    for (int32_t left = in.Count(kLeastLinkSize); left > 0 && in.Ok(); --left) {
        // Read in a statement of its own, because the order in which function arguments are
        // evaluated is not fixed and the two strings could change places.
        const std::string_view scene = in.PaddedString();
        links.Append(GSceneReference(*Object().GetRoot(), scene, in.PaddedString()).Object());
    }
}

void GFn_PathSpline::CopyTo(GFn_PathSpline copy) const
{
    const GPathSpline& from = Data();
    GPathSpline& to = copy.Data();
    // Clearing the target's points would otherwise empty the source as well.
    if (&from == &to)
        return;
    // Has to be set before PreCalcPath, which measures the copy with the copy's own count.
    to.samples = from.samples;
    to.points.Clear();
    for (const SSplinePoint& point : from.points)
        to.points.Append(point);
    CopyLinks(from.negativeBranches, to.negativeBranches);
    CopyLinks(from.connections[1], to.connections[1]);
    CopyLinks(from.positiveBranches, to.positiveBranches);
    // Also fills in the total length, which is not copied above.
    copy.PreCalcPath();
}
