#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/physics/IVPhysObject.h"

class IMesh;

/// A particle at each bone of its object's skeleton, with a stick to the parent bone's. They are made when the set is
/// added, so a skeleton that is bound only later gets none. They never move the bones.
struct GRagDoll : GRecord {
    static constexpr const char* m_cSetName = "RagDoll";
    static const GDataSetCallbacks m_callbacks;

    GBool simulated;            ///< "test123".
    int32_t particleCount = 0;  ///< "blah".
    IVPhysObject body;          ///< In the object's space. A particle has its bone's index.
    IMesh* cube = nullptr;      ///< The shared one, which shows a particle.
};

inline GPools<GRagDoll, 2> g_ragdolls;

class GFn_RagDoll : public GFunctionSetOf<GRagDoll, GSetType::RagDoll, 4> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);
    void Render(IRenderingList& list) const;
    void Destroy();

private:
    void CreateParticles() const;
};
