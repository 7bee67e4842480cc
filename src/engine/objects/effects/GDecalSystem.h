#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/effects/GEffectSheet.h"
#include "engine/services/render/IMesh.h"

/// A mark in the world, which stays for a time and then fades.
struct GDecal {
    Vector3 centre;
    Vector3 right;  ///< From the centre to the middle of an edge.
    Vector3 up;
    float life;  ///< Seconds until it starts to fade.
    float alpha = 255.0f;
    float frame = 0.0f;
};

/// Decals that share a texture, and are added to the picture. It has room for none until "dclMaxD" has been changed.
struct GDecalSystem : GRecord {
    static constexpr const char* m_cSetName = "DecalSystem";
    static const GDataSetCallbacks m_callbacks;

    GBool enabled = true;  ///< Otherwise it stands still, unseen, and changes of its attributes wait.
    int32_t maxDecals = 10;
    float life = 15.0f;
    float fadeSpeed = 30.0f;  ///< Alpha, of 255, lost in a second.
    float size = 1.0f;
    char textureName[64] = {};
    GEffectSheet sheet;
    float frameRate = 5.0f;

    CFixedList<GDecal, 10> decals;
    IMesh mesh;

    GAttributeIndex maxDecalsIndex;
    GAttributeIndex textureNameIndex;
};

inline GPools<GDecalSystem, 2> g_decalSys;

class GFn_DecalSystem : public GFunctionSetOf<GDecalSystem, GSetType::DecalSystem, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

    /// Adds a square of "dclSize" a side that lives for "dclLife". The axes are unit vectors in the world. False when
    /// there is no room.
    bool AddDecal(const Vector3& centre, const Vector3& right, const Vector3& up);

    /// Fills the mesh.
    void Draw();

    /// Submits the mesh. False without decals.
    bool add2RenderingList(IRenderingList& list);
};
