#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"
#include "engine/services/collision/GRoom_Helper.h"
#include "engine/services/render/IMesh.h"

/// Shows an object as up to nine geometries of the loaded sets, skinned if it has a Skeletal set with bones.
struct GMesh : GRecord {
    static constexpr const char* m_cSetName = "Mesh";
    static const GDataSetCallbacks m_callbacks;

    struct SubMesh {
        bool IsDrawn() const { return enabled && mesh.IsBound(); }

        IMesh mesh;
        char name[32] = {};          ///< "mesh0" to "mesh8". Looked up when it changes, so its set must be loaded then.
        GBool enabled = true;        ///< "ern0" to "ern8".
        uint32_t tint = 0xFFFFFFFF;  ///< "mTint", then "mTint1" to "mTint8". It has no effect on this console.
        GAttributeIndex nameIndex;
    };

    SubMesh subMeshes[9];
    BBox bounds;                                ///< Of those that are drawn, in the object's space.
    GBool glow;                                 ///< "mGlow".
    GBool castsShadow;                          ///< "mShad".
    GMaterial material = GMaterial::VertexLit;  ///< "meshMt".
    GLighting lighting = GLighting::Character;  ///< "meshLt".
    GRoom_Helper rooms;
};

inline GPools<GMesh, 2> g_meshes;

class GFn_Mesh : public GFunctionSetOf<GMesh, GSetType::Mesh, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();

    /// False when there is nothing to draw, or nothing of it in view. The room pass reuses the object walk's bounds.
    bool add2RenderingList(IRenderingList& list, const GFrustum& frustum, bool roomPass);

private:
    bool MeasureBounds();
    void Submit(GMesh::SubMesh& subMesh, IRenderingList& list, const Matrix4& world) const;
};
