#pragma once

#include "engine/core/GSetType.h"
#include "engine/core/SEngineTime.h"
#include "engine/core/containers/CFixedList.h"
#include "platform/core/HeapArray.h"
#include "platform/util/math/Vector.h"

#include <span>

class GObject;
class GPoly_LineSet;
struct Ray;

/// A box of an octree. It has either children or objects.
struct SOctNode {
    /// Marks the lowest corner of this box, and of each one below it, with five red lines.
    void AddDebugLines(GPoly_LineSet& lines) const;

    Vector3 min;
    Vector3 max;
    HeapArray<SOctNode> children;  ///< By x half, then by z half, then by y half; low before high.
    CFixedList<GObject*, 8> objects;
};

/// A subdivision of a scene, made once when it loads. Objects enter its leaves through a GOcttree_Helper.
class GOcttree {
public:
    enum class Kind { Octree, Quadtree };  ///< A quadtree never splits the vertical axis.

    /// Replaces the tree. A node splits while it is above `maxDepth` and all three of its half sizes, also in a
    /// quadtree, are greater than `minSize`.
    void Init(const Vector3& min, const Vector3& max, int32_t maxDepth, float minSize, Kind kind);
    void Destroy() { *this = {}; }

    /// Tells this build from every other one, the empty ones included. Never kNoBuild.
    int32_t GetID() const { return m_id; }
    static constexpr int32_t kNoBuild = 0;

    /// Null for an empty tree.
    SOctNode* GetRoot() const { return m_root.data(); }

    /// The bounds are inside.
    bool PointInTree(const Vector3& point) const;

    /// Adds the objects of the leaves that the ray crosses to the `count` that `found` holds already, each at most
    /// once and for as long as there is room. With a `setType`, only those that have such a set, or with `useParent`
    /// those whose parent has one. The ray's result distance is overwritten.
    void FindUniqueObjects(Ray& ray, std::span<GObject*> found, int32_t& count, GSetType setType = GSetType::None,
                           bool useParent = false) const;

    /// The same, of the objects whose volume is a collider.
    void FindUniqueObjects_CollisionOnly(Ray& ray, std::span<GObject*> found, int32_t& count) const;

private:
    static int32_t NextID();

    HeapArray<SOctNode> m_root;
    int32_t m_id = NextID();
};

/// An object's membership of an octree. It may lie in a record that moves, and must be given Destroy before that goes.
class GOcttree_Helper {
public:
    using Objects = CFixedList<GObject*, 8>;

    /// Starts it afresh, bound to no tree and never fitted, whatever it held before.
    void Init();

    /// Takes the object out of its leaves, if they still exist, and frees the lists. That is also done when the tree is
    /// not the active scene's: its leaves would otherwise keep the object, and a ray would find its slot once that
    /// scene is active again, whatever object then lives there.
    void Destroy(GObject* object);

    /// Forgets the leaves of any other build. The tree must outlive the helper, as those of the scene manager do.
    void BindToTree(GOcttree& tree);

    /// The build that it is bound to.
    int32_t GetID() const { return m_treeID; }

    /// Whether `time` is later than the last fit.
    bool NeedsFitting(SEngineTime time) const { return time > m_lastFit; }

    /// Moves the object into the leaves that the sphere touches.
    void FitToTree(GObject* object, SEngineTime time, const Vector3& centre, float radius);

    /// Collects the objects of those leaves, each once and this one among them.
    void BuildUniqueList();
    const Objects& GetNeighbours() const { return m_neighbours; }

private:
    void FollowRebuild();
    void LeaveLeaves(GObject* object);
    void EnterLeaves(SOctNode& node, GObject* object, const Vector3& centre, float radius);

    GOcttree* m_tree = nullptr;
    int32_t m_treeID = GOcttree::kNoBuild;
    SEngineTime m_lastFit = SEngineTime::Never();
    CFixedList<SOctNode*, 8> m_leaves;
    Objects m_neighbours;
};
