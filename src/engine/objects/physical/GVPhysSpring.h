#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/physics/IVPhysObject.h"
#include "platform/util/math/Matrix4.h"

class GFn_Transform;

/// Hangs a chain from its object, and carries the first child that has a transform at the end of it, turned along it.
/// The chain hangs from the apex of a springy pyramid, whose base is pinned to the object.
///
/// The object's Transform set has to come first. Its children's local matrices are then in world space.
struct GVPhysSpring : GRecord {
    static constexpr const char* m_cSetName = "VPhysSpring";
    static const GDataSetCallbacks m_callbacks;

    static constexpr int32_t kMaxDangles = 10;

    float stiffness = 1.0f;             ///< "vspsft": of the sticks from the base to the apex.
    float baseRadius = 5.0f;            ///< "vspbse".
    float halfDepth = 10.0f;            ///< "vsplng": half the length of those sticks.
    float linkLength = 10.0f;           ///< "vsdngl".
    float endWeight = 1.0f;             ///< "vsdngw".
    int32_t dangleCount = kMaxDangles;  ///< "vsdngn".
    GBool unused;                       ///< "vspdnr". It has no effect.
    int32_t iterations = 10;            ///< "vspitr".
    GBool simulated = true;             ///< "vspact".

    IVPhysObject body;
    int32_t base[4];                         ///< The particles at +z, -z, +x and -x.
    int32_t chain[1 + kMaxDangles];          ///< The apex, then the dangles.
    Matrix4 lastWorld = Matrix4::MIDENTITY;  ///< As the last update found it.

    GAttributeIndex shapeIndex[5];  ///< Those after a change of which the constraints are set anew.
    GAttributeIndex endWeightIndex;
    GAttributeIndex dangleCountIndex;
    GAttributeIndex iterationsIndex;
};

inline GPools<GVPhysSpring, 2> g_vphyssprings;

class GFn_VPhysSpring : public GFunctionSetOf<GVPhysSpring, GSetType::VPhysSpring, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

private:
    void Construct() const;
    void RebuildChain() const;
    void WeighChain() const;

    /// Whether the constraints have to be set anew.
    bool TakeChanges() const;
    void RecalcConstraints(const Matrix4& world) const;
    void Simulate(float dt) const;

    GFn_Transform CarriedChild() const;
    void PositionDangle(const GFn_Transform& child) const;
    void PositionChild(GFn_Transform child) const;

    int32_t DangleCount() const;
    Vector3 PositionOfLink(int32_t link) const;
};
