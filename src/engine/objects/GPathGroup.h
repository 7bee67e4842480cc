#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/core/containers/CFixedList_Priority.h"
#include "platform/util/math/Matrix4.h"

/// A way from one waypoint to another.
struct SPathLink {
    static constexpr int32_t kNoTarget = -1;

    int32_t target = kNoTarget;  ///< Among the group's nodes.
};

struct SPathNode {
    static constexpr int32_t kMaxLinks = 8;

    Matrix4 transform = Matrix4::MIDENTITY;
    char name[16] = {};
    int32_t value = 0;
    SPathLink links[kMaxLinks];  ///< Any more in the file are dropped.
    int32_t linkCount = 0;
};

/// A graph of waypoints from the scene file, for a game to steer by. One group at a time is active.
struct GPathGroup : GRecord {
    static constexpr const char* m_cSetName = "PathGroup";
    static const GDataSetCallbacks m_callbacks;

    CFixedList<SPathNode, 2> nodes;

    // Room for a search, which is up to the game: an entry for each node.
    CFixedList<SPathLink, 2> links;
    CFixedList_Priority<SPathLink, 2> priorityLinks;

    GBool active;  ///< "ptactiv".
    GAttributeIndex activeIndex;
};

inline GPools<GPathGroup, 2> g_pathgroups;

class GFn_PathGroup : public GFunctionSetOf<GPathGroup, GSetType::PathGroup, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    void HandleCustomTag(const GCustomTag& tag);

    /// Gives back the lists' memory. They can be used again.
    void Destroy();

    /// Switches this group on, and every other one off.
    void Activate();

private:
    bool Reserve(int32_t nodes) const;
};
