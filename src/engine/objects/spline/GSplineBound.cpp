/*
 * Carries an object along a path and over to that path's branches. Each update brings distance and
 * fraction into agreement, snaps an exact target pose to the active path and works out a sprung
 * pose that lags behind it. A change of path has two steps: ChangeSplines picks the branch and
 * finds the place on it, and a later update makes it the active path. The position among the
 * branches is stored in the base path, so a reset by one rider counts for the others too.
 */
#include "engine/objects/spline/GSplineBound.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/GInterpolator.h"
#include "platform/util/math/DampedSpring.h"
#include "platform/util/math/Math.h"

#include <utility>

namespace {

// Feeds both times below, in opposite directions: 5 gives a smooth time of 0.3 s and a turn time
// of 0.25 s. It has to stay below 8, where the smooth time reaches 0 and SpringToPos would divide
// by it.
constexpr float kLag = 5.0f;
constexpr float kSmoothTime = 0.1f * (8.0f - kLag);  // seconds
constexpr float kTurnTime = 0.05f * kLag;
constexpr float kLookAhead = 50.0f;
constexpr float kBranchReach = 200.0f;  // how far to the side a branch is looked for
constexpr float kSearchStep = 0.001f;   // of a branch's length

void GSplineBound_Register(GObject& object, GDataSet& set)
{
    GFn_SplineBound(object, set).Register();
}

void GSplineBound_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_SplineBound(object, set).Update(dt);
}

/// Where the line from `start` to `end` crosses the one from `a` to `b`, both seen from above.
std::optional<Vector3> CrossingFromAbove(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b)
{
    const Vector3 reach = end - start;
    const float denominator = Cross(reach, b - a).y;
    if (denominator == 0.0f)
        return std::nullopt;
    // Both are shares of a line's length, and a crossing needs both in 0 to 1. A reach from (0, 0,
    // 0) to (200, 0, 0) and an edge from (50, 0, -10) to (50, 0, 30) give 0.25 and 0.25, so the
    // answer is (50, 0, 0). The heights play no part.
    const float alongReach = Cross(a - start, b - a).y / denominator;
    const float alongEdge = Cross(a - start, reach).y / denominator;
    if (alongReach >= 0.0f && alongReach <= 1.0f && alongEdge >= 0.0f && alongEdge <= 1.0f)
        return Vector3(start.x + alongReach * reach.x, 0.0f, start.z + alongReach * reach.z);
    return std::nullopt;
}

int32_t GSplineBound_GetPriority()
{
    return GFn_SplineBound::GetPriority();
}

}  // namespace

const GDataSetCallbacks GSplineBound::m_callbacks = {
    .Register = GSplineBound_Register,
    .Update = GSplineBound_Update,
    .GetPriority = GSplineBound_GetPriority,
};

void GFn_SplineBound::Register()
{
    GSplineBound& rider = Data();
    rider.splineIndex = Bind("spln", rider.spline);
    Bind("xsnpd", rider.snap[0]);
    Bind("ysnpd", rider.snap[1]);
    Bind("zsnpd", rider.snap[2]);
    Bind("rot", rider.rotate);
    Bind("rtYOnly", rider.yawOnly);
    Bind("loop", rider.loop);
    Bind("reset", rider.reset);
    rider.fractionIndex = Bind("perc", rider.fraction);
    Bind("dist", rider.distance);
    Bind("precise", rider.precise);
}

void GFn_SplineBound::Update(float dt)
{
    GSplineBound& rider = Data();
    if (!rider.spline || !(rider.snap[0] || rider.snap[1] || rider.snap[2]))
        return;
    if (TakeChanged(rider.splineIndex) || !rider.activeSpline)
        rider.activeSpline = rider.spline;
    const GFn_PathSpline path(rider.activeSpline.Get());
    GFn_Transform transform(Object());
    if (!path || !transform)
        return;

    const Matrix4 pose = transform.GetOrientation(GSpace::World);
    // The whole pose is taken once. Snapping then replaces only the snapped axes, so with "ysnpd"
    // off the target keeps the height that the object had here.
    if (!std::exchange(rider.targetCaptured, true))
        rider.target = pose;
    const bool wrapped = KeepOnPath(path.Data().totalLength);

    // The new path counts from the next update; this one still ends on the old one.
    if (rider.switchPending && rider.branchTarget) {
        rider.activeSpline = rider.branchTarget;
        rider.switchPending = false;
    }
    if (rider.rotate)
        path.SnapToPath(rider.fraction, *rider.target, rider.snap, rider.yawOnly);
    else
        path.SnapToPath(rider.fraction, rider.target->Position(), rider.snap);

    const Matrix4 sprung = Chase(pose, dt);
    // After a loop the target has jumped from the path's end to its start, and the sprung pose
    // would travel back across the gap.
    transform.SetOrientation(ForObject(wrapped || rider.precise ? *rider.target : sprung));
    if (rider.reset)
        ResetBranches();
}

/// Makes the distance and the fraction agree and lie on the path. True if a loop has started over.
bool GFn_SplineBound::KeepOnPath(float length)
{
    GSplineBound& rider = Data();
    if (TakeChanged(rider.fractionIndex))
        rider.distance = rider.fraction * length;

    // With a length of 200, a looping distance of 210 becomes 10 and the fraction 0.05. At most
    // one length is taken off per call, and a distance below 0 becomes 0 even with "loop" set.
    const bool wrapped = rider.loop && rider.distance > length;
    if (wrapped)
        rider.distance -= length;
    else
        Math::Clamp(rider.distance, 0.0f, length);
    rider.fraction = length == 0.0f ? 0.0f : rider.distance / length;
    return wrapped;
}

/// One step of the springs that pull the pose to the target and turn it to the point ahead of that.
Matrix4 GFn_SplineBound::Chase(Matrix4 pose, float dt)
{
    GSplineBound& rider = Data();
    pose = ForObject(pose);  // into the rider's frame
    SpringToPos(rider.positionVelocity, pose.Position(), rider.target->Position(), dt);

    const Vector3 ahead = rider.target->Position() + rider.target->Axis(2) * kLookAhead;
    const Vector3 towardsAhead = (ahead - pose.Position()).Normalized();
    SpringToPos(rider.forwardVelocity, pose.Axis(2), towardsAhead, dt);
    // The spring has moved the Z axis as if it were a point, so it need not have length 1 or be
    // square to the other two any more.
    pose.Face(pose.Axis(2), pose.Axis(1));

    g_interpolator.Interpolate(&rider.turn, Dot(pose.Axis(0), towardsAhead), kTurnTime, Object());
    SetTurnAngle(-rider.turn);
    return pose;
}

Matrix4 GFn_SplineBound::ForObject(Matrix4 pose) const
{
    // Two axes change sign, so the handedness stays and a second call undoes the first. Chase and
    // Update rely on that: one converts the pose on the way in, the other converts the result
    // back.
    if (Object().HasSet(GSetType::Camera)) {
        pose.Axis(0) = -pose.Axis(0);
        pose.Axis(2) = -pose.Axis(2);
    }
    return pose;
}

void GFn_SplineBound::SpringToPos(Vector3& velocity, Vector3& position, const Vector3& target, float dt)
{
    StepDampedSpring(position, velocity, target, 2.0f / kSmoothTime, dt);
}

void GFn_SplineBound::ChangeSplines(GBranchSide side)
{
    GSplineBound& rider = Data();
    const GFn_PathSpline base(rider.spline.Get());
    const bool isSide = side == GBranchSide::PositiveX || side == GBranchSide::NegativeX;
    // The mark is set only once the base path and the side have passed, and a second request
    // before the switch is carried out ends here.
    if (!base || !isSide || std::exchange(rider.switchPending, true))
        return;

    StepBranchCursor(base.Data(), side);
    const GFn_PathSpline branch(rider.branchTarget.Get());
    if (!branch)
        return;

    const Matrix4 from = rider.target.value_or(Matrix4::MZERO);
    const Vector3 end =
        from.Position() + from.Axis(0) * (side == GBranchSide::PositiveX ? kBranchReach : -kBranchReach);
    const Matrix4 placement = branch.Placement();
    // Segments are tested as straight lines between their end points; NearestFraction then
    // searches the curve itself.
    const auto corner = [&](int32_t i) { return placement.TransformPoint(branch.Data().points.GetAt(i)->position); };
    for (int32_t segment = 0; segment + 1 < branch.Data().points.GetCount(); ++segment) {
        if (const auto crossing = CrossingFromAbove(from.Position(), end, corner(segment), corner(segment + 1))) {
            // "perc" holds the distance until the next update works it out again.
            rider.distance = rider.fraction = NearestFraction(branch, segment, *crossing) * branch.Data().totalLength;
            return;
        }
    }
    // Nothing was crossed, so the pending switch now leads to the path that the rider is already
    // on.
    rider.branchTarget = rider.activeSpline;
}

/// Goes one branch back towards the base path, or one further out. Beyond the outermost the target stays as it is.
void GFn_SplineBound::StepBranchCursor(GPathSpline& base, GBranchSide side)
{
    GObjectRef& target = Data().branchTarget;
    // With two branches at positive X, three calls for that side give index 0, 1 and again 1.
    // Calls for the other side then give 0 and, as -1 is not in use, the base path with side None;
    // the next one enters the negative list.
    if (base.branchSide != side && base.branchSide != GBranchSide::None) {
        if (base.Branches(base.branchSide).IsInUse(--base.branchIndex)) {
            target = *base.Branches(base.branchSide).GetAt(base.branchIndex);
        } else {
            target = Data().spline;
            base.branchSide = GBranchSide::None;
            base.branchIndex = -1;
        }
    } else if (base.Branches(side).IsInUse(base.branchIndex + 1)) {
        target = *base.Branches(side).GetAt(++base.branchIndex);
        base.branchSide = side;
    }
}

float GFn_SplineBound::NearestFraction(const GFn_PathSpline& branch, int32_t segment, const Vector3& crossing) const
{
    const float end = branch.getPointPercent(segment + 1);
    float best = 0.0f;
    float bestDistance = Math::PositiveInfinity;
    for (float fraction = branch.getPointPercent(segment); fraction < end;) {
        // The step comes before the sample, so the segment's start is not tried and the last
        // sample can lie up to one step past its end. A segment from 0.25 to 0.5 takes about 250
        // samples.
        fraction += kSearchStep;
        Vector3 sample = crossing;
        branch.SnapToPath(fraction, sample, Data().snap);
        if (const float distance = (sample - crossing).Length(); distance <= bestDistance) {
            best = fraction;
            bestDistance = distance;
        }
    }
    return best;
}

void GFn_SplineBound::ResetBranches()
{
    GSplineBound& rider = Data();
    const GFn_PathSpline base(rider.spline.Get());
    if (!base)
        return;
    base.Data().branchSide = GBranchSide::None;
    base.Data().branchIndex = -1;

    rider.switchPending = false;
    // Distance and fraction are not reset: the rider goes on from the same distance, now along the
    // base path.
    rider.activeSpline = rider.spline;
    rider.targetCaptured = false;
    rider.reset = false;
    rider.positionVelocity = rider.forwardVelocity = Vector3::ZERO;
    if (GFn_Transform transform{Object()}; transform && rider.target)
        transform.SetOrientation(ForObject(*rider.target));
}
