#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/collision/IBSP_TREE.h"
#include "engine/services/scene/GSceneInfo.h"

/// The solid part of a scene, in world space, with the rooms that its faces belong to and the portals between those.
/// One mesh at a time is active.
struct GCollisionMesh : GRecord {
    static constexpr const char* m_cSetName = "CollisionMesh";
    static const GDataSetCallbacks m_callbacks;

    HeapArray<IBSP_TREE> tree;            ///< Just one, apart from the record so that it does not move while bound.
    CFixedList<GSceneName, 8> roomNames;  ///< In upper case. Each has its entry in the tree's room ids.
    HeapArray<IPortal> portals;

    GBool active;  ///< "cmAct".
    GAttributeIndex activeIndex;
};

inline GPools<GCollisionMesh, 1> g_collisionMeshes;

class GFn_CollisionMesh : public GFunctionSetOf<GCollisionMesh, GSetType::CollisionMesh, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    void Destroy();
    void HandleCustomTag(const GCustomTag& tag);

    /// Makes this mesh the world in place of any other, unless its tree is incomplete.
    void Activate();

    /// The index of the name, which is cut to 31 characters and put in upper case. A new one is added.
    int32_t AddRoomName(std::string_view name);

    /// Null for an index that has none.
    const char* GetRoomName(int32_t index) const;

private:
    IBSP_TREE& Tree() const { return Data().tree[0]; }

    void Deactivate() const;
    void Unload() const;
    void ReadRooms(ByteReader& in) const;
    void LookUpRooms() const;
};
