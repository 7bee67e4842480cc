#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/scene/GOcttree.h"
#include "platform/util/math/Matrix4.h"

#include <optional>

/// Scenes store these numbers. The sizes come from the scale of the object's transform.
enum class GVolumeShape : int32_t {
    None,
    Sphere,    ///< Of radius sx.
    Box,       ///< sx by sy by sz.
    Cylinder,  ///< Of radius sx, and sy high along its Y axis.
};

/// One time that a volume was pushed out of something.
struct GVolumeContact {
    Vector3 push{};
    SEngineTime time = SEngineTime::Never();
    GObjectRef other;
};

/// A simple solid, by which objects collide, pierce each other and are hit by rays. It is usually a child of the thing
/// that it shapes.
struct GVolume : GRecord {
    static constexpr const char* m_cSetName = "Volume";
    static const GDataSetCallbacks m_callbacks;

    static constexpr int32_t kContactCount = 10;

    CFixedList_Static<GObjectRef, 8> pierced;  ///< The piercers that are inside.
    GOcttree_Helper membership;

    GVolumeShape shape = GVolumeShape::None;
    GBool collider;         ///< Others are pushed out of it.
    GBool responds;         ///< It is pushed out of colliders, and swept against the world.
    GBool detectsPiercers;  ///< "vZuziro".
    GBool piercer;
    GBool receivesDamage;
    GBool checksVisibility;

    Vector3 lastPosition{};  ///< Where the next sweep against the world starts.

    /// While this is set, an update takes the object's place as the last position. The first later update clears it.
    std::optional<SEngineTime> restartSweepAfter = SEngineTime::Never();

    SEngineTime updateTime = SEngineTime::Never();

    GVolumeContact contacts[kContactCount];  ///< A ring of the latest ones.
    int32_t nextContact = 0;
    Vector3 lastWorldContact{};  ///< The normal of the surface that the world sweep met last; zero until it meets one.

    GAttributeIndex shapeIndex;
    GAttributeIndex colliderIndex;

    // The engine has no sight test: these are for a game that makes one.
    bool inSight = false;
    bool wasInSight = false;
    bool everSeen = false;
};

inline GPools<GVolume, 2> g_volumes;

class GFn_Volume : public GFunctionSetOf<GVolume, GSetType::Volume, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(SEngineTime time);

    GVolumeShape getType() const { return Data().shape; }
    bool IsCollider() const { return Data().collider; }
    bool ReceivesDamage() const { return Data().receivesDamage; }

    /// Whether its object and that one's parent are both active.
    bool IsAwake() const;

    /// Whether `other` is a piercer inside this volume.
    bool IsPiercing(const GObject* other) const;

    /// The shape's extents at a scale of 1. Without a shape, neither is written.
    void getBoundingBox(Vector3& min, Vector3& max) const;

    /// Where the object's transform puts it. False without a shape or a transform.
    bool IsInFrustum(const GFrustum& frustum) const;

    /// Where `placement`, which includes `scale`, puts it.
    bool IsInFrustum(const GFrustum& frustum, const Matrix4& placement, const Vector3& scale) const;

    /// Whether the two overlap. A box never meets a cylinder, and an inactive `other` meets nothing.
    ///
    /// With `resolve` this one is pushed out, and `other` takes its share of the push if it responds; an overlap too
    /// slight to push then counts as none. Two cylinders are never pushed.
    bool isIntersectedWith(const GFn_Volume& other, bool resolve) const;

    /// Sweeps from the last position to the present one, and slides along what is in the way. True if the last try hit.
    bool WorldCollision() const;

    /// Makes the next sweep start where the object is now.
    void RememberPosition() const;

    /// Notes the contact, and moves the thing that the volume shapes by `push`, which is in world space.
    void ResolveCollision(const Vector3& push, GObject* other) const;

    bool ShouldCheckVisibility() const { return Data().checksVisibility; }
    bool IsInSight() const { return Data().inSight; }
    bool IsEnteringSight() const { return Data().inSight && !Data().wasInSight; }
    bool IsExitingSight() const { return !Data().inSight && Data().wasInSight; }

private:
    void FitToOcttree() const;
    void TakeChanges() const;
    void LinkAxes() const;

    // These run scripts, and answer false once one has removed the volume.
    bool Collide() const;
    bool DetectPiercers() const;
    bool TrackPiercer(const GFn_Volume& other) const;
    bool _ExecuteScript(std::string_view behavior, GObject* other) const;

    GObject* Neighbour(int32_t index) const;
    GObject* PushOutOfNextCollider() const;
    void RunSightBehaviors() const;
};
