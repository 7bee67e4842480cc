/*
 * Sorts objects into the leaves of a tree of boxes, so that a search along a ray looks only at the
 * leaves it crosses. Building splits a box into four or eight until a depth or size limit is
 * reached, and only leaves are given object lists. A helper puts its object into each leaf that
 * the object's sphere touches and remembers those leaves, so that it can take the object out
 * again. Tree and helper compare a build number, because the remembered leaves are worthless once
 * the tree has been built anew.
 */
#include "engine/services/scene/GOcttree.h"

#include "engine/core/GObject.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/render/GPolyShapes.h"
#include "platform/core/ZRApp.h"
#include "platform/util/math/Math3D.h"
#include "platform/util/math/Ray.h"

#include <algorithm>

namespace {

constexpr int kAxes[] = {0, 1, 2};

void Subdivide(SOctNode& node, int32_t levels, float minSize, GOcttree::Kind kind)
{
    Vector3 size = (node.max - node.min) * 0.5f;
    // All three halves must exceed the minimum, height included, even for a quadtree. A cube of
    // side 100 with a minimum of 20 splits to 50 and then to 25, and stops there because 12.5 is
    // too small.
    if (levels <= 0 || !(minSize < size.x && minSize < size.y && minSize < size.z)) {
        node.objects.Create();
        return;
    }

    const size_t layers = kind == GOcttree::Kind::Quadtree ? 1 : 2;
    // A quadtree's children keep the full height of their parent and divide only x and z.
    if (layers == 1)
        size.y = node.max.y - node.min.y;
    node.children = HeapArray<SOctNode>(g_App->GetMainHeap(), 4 * layers, kAlign64);
    for (size_t index = 0; index < node.children.size(); ++index) {
        const size_t column = index / layers;
        // Bit 1 of the column picks the half in x, bit 0 the half in z, and the layer the half in
        // y. In an octree, index 5 is column 2, layer 1: the upper half in x and y, the lower in
        // z.
        const Vector3 offset(column & 2 ? size.x : 0.0f, index % layers ? size.y : 0.0f, column & 1 ? size.z : 0.0f);
        SOctNode& child = node.children[index];
        child.min = node.min + offset;
        child.max = child.min + size;
        Subdivide(child, levels - 1, minSize, kind);
    }
}

float SquaredDistance(const SOctNode& node, const Vector3& point)
{
    float sum = 0.0f;
    for (const int axis : kAxes) {
        // At most one of the two differences is positive, and inside the box neither is, so the
        // gap is 0 there. For a box from 0 to 10 on each axis, the point (13, 5, -4) gives 9 + 0 +
        // 16 = 25.
        const float gap = std::max({node.min[axis] - point[axis], point[axis] - node.max[axis], 0.0f});
        sum += gap * gap;
    }
    return sum;
}

bool Spans(const SOctNode& node, int axis, float coordinate)
{
    return coordinate >= node.min[axis] && coordinate <= node.max[axis];
}

// Adds to what `found` already holds, from `count` on. Objects come in the order of the tree and
// not by distance, and one that lies in several crossed leaves is added once.
template <class Accept>
void FindAlongRay(const SOctNode& node, Ray& ray, std::span<GObject*> found, int32_t& count, const Accept& accept)
{
    const auto entry = Math3D::SegmentEntersAABox(ray.origin, ray.direction * ray.length, node.min, node.max);
    if (!entry)
        return;
    // Written again for each node that the ray enters, so a later node replaces the distance of an
    // earlier one.
    ray.resultDistance = entry->fraction * ray.length;

    for (const SOctNode& child : node.children)
        FindAlongRay(child, ray, found, count, accept);
    for (GObject* object : node.objects) {
        if (count >= std::ssize(found))
            return;
        if (accept(*object) && std::ranges::count(found.first(count), object) == 0)
            found[count++] = object;
    }
}

}  // namespace

void SOctNode::AddDebugLines(GPoly_LineSet& lines) const
{
    for (const SOctNode& child : children)
        child.AddDebugLines(lines);

    // Three edges from the lowest corner and the diagonals of two faces that meet there, rather
    // than the whole box.
    const Vector3 ends[] = {{max.x, min.y, min.z},
                            {min.x, max.y, min.z},
                            {min.x, min.y, max.z},
                            {max.x, max.y, min.z},
                            {min.x, max.y, max.z}};
    for (const Vector3& end : ends)
        lines.addLine(min, end, {255, 0, 0, 255});
}

int32_t GOcttree::NextID()
{
    // One counter serves all trees, so two builds of different trees do not share a number. It is
    // raised before use, so the first number given out already differs from kNoBuild.
    static int32_t lastID = kNoBuild;
    return ++lastID;
}

void GOcttree::Init(const Vector3& min, const Vector3& max, int32_t maxDepth, float minSize, Kind kind)
{
    Destroy();
    m_root = HeapArray<SOctNode>(g_App->GetMainHeap(), 1, kAlign64);
    // Without memory the tree is left with no root, which the searches and PointInTree treat as a
    // tree that holds nothing.
    if (SOctNode* root = GetRoot()) {
        root->min = min;
        root->max = max;
        Subdivide(*root, maxDepth, minSize, kind);
    }
}

bool GOcttree::PointInTree(const Vector3& point) const
{
    const SOctNode* root = GetRoot();
    return root && std::ranges::all_of(kAxes, [&](int axis) { return Spans(*root, axis, point[axis]); });
}

void GOcttree::FindUniqueObjects(Ray& ray, std::span<GObject*> found, int32_t& count, GSetType setType,
                                 bool useParent) const
{
    const auto hasSet = [=](GObject& object) {
        // Only the test moves to the parent: the object itself is what gets collected. An object
        // without a parent passes only when the set type is None.
        GObject* tested = useParent ? object.GetParent() : &object;
        return setType == GSetType::None || (tested && tested->HasSet(setType));
    };
    if (m_root)
        FindAlongRay(*GetRoot(), ray, found, count, hasSet);
}

void GOcttree::FindUniqueObjects_CollisionOnly(Ray& ray, std::span<GObject*> found, int32_t& count) const
{
    const auto collides = [](GObject& object) {
        const GFn_Volume volume(object);
        return volume && volume.IsCollider();
    };
    if (m_root)
        FindAlongRay(*GetRoot(), ray, found, count, collides);
}

void GOcttree_Helper::Init()
{
    m_tree = nullptr;
    m_treeID = GOcttree::kNoBuild;
    m_lastFit = SEngineTime::Never();
    m_leaves.Create();
    m_neighbours.Create();
}

void GOcttree_Helper::Destroy(GObject* object)
{
    // Has to come before LeaveLeaves, which follows the remembered pointers. After a rebuild they
    // lead to leaves that are gone, and this drops them unread.
    FollowRebuild();
    LeaveLeaves(object);
    m_leaves.Destroy();
    m_neighbours.Destroy();
}

void GOcttree_Helper::BindToTree(GOcttree& tree)
{
    if (tree.GetID() != m_treeID) {
        m_leaves.Clear();
        m_neighbours.Clear();
    }
    m_tree = &tree;
    m_treeID = tree.GetID();
}

void GOcttree_Helper::FitToTree(GObject* object, SEngineTime time, const Vector3& centre, float radius)
{
    FollowRebuild();
    // The object leaves all its old leaves before it enters new ones, so no leaf comes to hold it
    // twice, which BuildUniqueList relies on.
    LeaveLeaves(object);
    if (m_tree && m_tree->GetRoot())
        EnterLeaves(*m_tree->GetRoot(), object, centre, radius);
    m_lastFit = time;
}

// Gathers the objects that share a leaf with this one, which is itself among them. The list is a
// snapshot: it does not follow objects that move afterwards.
void GOcttree_Helper::BuildUniqueList()
{
    FollowRebuild();
    m_neighbours.Clear();
    for (const SOctNode* leaf : m_leaves) {
        // No leaf holds an object twice, so the first one needs no search. In a small scene it is the only one.
        const bool first = m_neighbours.IsEmpty();
        for (GObject* object : leaf->objects) {
            if (first || m_neighbours.IndexOf(object) < 0)
                m_neighbours.Append(object);
        }
    }
}

/// The tree stays where it is, but a scene change gives it other leaves.
void GOcttree_Helper::FollowRebuild()
{
    if (m_tree)
        BindToTree(*m_tree);
}

void GOcttree_Helper::LeaveLeaves(GObject* object)
{
    for (SOctNode* leaf : m_leaves)
        leaf->objects.Remove(object);
    m_leaves.Clear();
}

void GOcttree_Helper::EnterLeaves(SOctNode& node, GObject* object, const Vector3& centre, float radius)
{
    // A sphere that just touches the box counts as inside. A node that fails is dropped with
    // everything below it.
    if (!(SquaredDistance(node, centre) <= radius * radius))
        return;
    for (SOctNode& child : node.children)
        EnterLeaves(child, object, centre, radius);
    // The leaf is recorded first, and the object goes in only if that worked. Otherwise
    // LeaveLeaves would not know of the leaf and the object could never be taken out of it.
    if (node.children.empty() && m_leaves.Append(&node))
        node.objects.Append(object);
}
