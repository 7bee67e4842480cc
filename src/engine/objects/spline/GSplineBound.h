#pragma once

#include "engine/objects/spline/GPathSpline.h"

#include <optional>

/// Makes its object ride a path. Scripts and sequences say how far along it is; it springs after that place and turns
/// to a point ahead, a camera with its look, its -Z. The result is a pose in the world, but becomes the object's local
/// one as it stands.
struct GSplineBound : GRecord {
    static constexpr const char* m_cSetName = "SplineBound";
    static const GDataSetCallbacks m_callbacks;

    GObjectRef spline;                    ///< "spln": the path that it starts on, and whose branches it can take.
    GSnapAxes snap = {true, true, true};  ///< "xsnpd", "ysnpd", "zsnpd".
    GBool rotate = true;                  ///< "rot": whether the target turns with the path.
    GBool yawOnly;                        ///< "rtYOnly".
    GBool loop;                           ///< "loop".
    GBool reset;                          ///< "reset": back to "spln" after the next update.
    GBool precise;                        ///< "precise": no spring.
    float fraction = 0.0f;                ///< "perc". Changing it overrules the distance.
    float distance = 0.0f;                ///< "dist".

    GObjectRef activeSpline;
    GObjectRef branchTarget;
    bool switchPending = false;

    std::optional<Matrix4> target;  ///< The exact pose on the path. None before the first update.
    bool targetCaptured = false;    ///< Whether it has taken the axes that are not snapped from the object.
    Vector3 positionVelocity{};
    Vector3 forwardVelocity{};
    float turn = 0.0f;  ///< How far to the side the point ahead lies, smoothed.
    float turnAngle = 0.0f;

    GAttributeIndex splineIndex;
    GAttributeIndex fractionIndex;
};

inline GPools<GSplineBound, 2> g_splineBounds;

class GFn_SplineBound : public GFunctionSetOf<GSplineBound, GSetType::SplineBound, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

    /// Has the next update go over to the next path on that side, if a line to that side crosses it.
    /// When there has never been a path to go to, this and all later changes wait for ResetBranches.
    void ChangeSplines(GBranchSide side);

    /// Puts the object exactly on its target, and has the next update go back to "spln".
    void ResetBranches();

    void SetTurnAngle(float angle) { Data().turnAngle = angle; }

private:
    static void SpringToPos(Vector3& velocity, Vector3& position, const Vector3& target, float dt);

    bool KeepOnPath(float length);
    Matrix4 Chase(Matrix4 pose, float dt);

    /// The rider's frames have their Z along the way ahead, but a camera looks along its -Z: for a camera this turns
    /// a frame half round about its Y axis, either way.
    Matrix4 ForObject(Matrix4 pose) const;
    void StepBranchCursor(GPathSpline& base, GBranchSide side);
    float NearestFraction(const GFn_PathSpline& branch, int32_t segment, const Vector3& crossing) const;
};
