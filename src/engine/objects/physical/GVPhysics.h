#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/physics/IVPhysObject.h"
#include "platform/util/math/Matrix4.h"

/// Makes its object a rigid body that falls. The body works in world space and writes the result into the transform's
/// local matrix, so the object belongs under a parent that is not displaced.
struct GVPhysics : GRecord {
    static constexpr const char* m_cSetName = "VPhysics";
    static const GDataSetCallbacks m_callbacks;

    enum class Rig {
        None,
        Gimbal,  ///< A centre with six arms. It collides with nothing.
        Box,     ///< The corners and the centre of the first child's volume. It comes to rest on the world.
    };

    Vector3 acceleration{};   ///< "phxpos", "phypos" and "phzpos", on top of gravity.
    float armLength = 5.0f;   ///< "phscal".
    int32_t iterations = 10;  ///< "phsitr".
    GBool gimbal = true;      ///< "phgmbl".
    GBool awake = true;       ///< "phactv". A body falls asleep when it keeps still, and wakes when it is moved.

    IVPhysObject body;
    Rig rig = Rig::None;
    GObjectRef anchor;                       ///< The child that shapes a box.
    Matrix4 lastWorld = Matrix4::MIDENTITY;  ///< As the last update left it.
    int32_t stillFrames = 0;

    GAttributeIndex armLengthIndex;
};

inline GPools<GVPhysics, 2> g_vphysics;

class GFn_VPhysics : public GFunctionSetOf<GVPhysics, GSetType::VPhysics, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    /// With `leaveObject`, the body moves but its object does not.
    void Update(float dt, bool leaveObject);

private:
    /// False when a box has no child to shape it.
    bool MakeRig() const;
    void CreateGimbal() const;
    void CreateBox(GObject& anchor) const;
    void SetArmLengths() const;

    /// Answers the constraint that pins the centre to an object that has been moved, if it made one.
    int32_t FollowObject() const;
    void PlaceArms() const;
    void PlaceCorners() const;
    void Simulate(float dt) const;
    void BoundingBoxCollisionConstraints() const;
    void MoveObject() const;
    void SleepOrWake() const;

    Matrix4 AnchorPose() const;
    Vector3 PositionOf(int32_t particle) const { return Data().body.GetParticlePosition(particle).value_or(Vector3{}); }
};
