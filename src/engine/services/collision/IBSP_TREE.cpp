/*
 * Fills a collision tree from a byte stream and rejects one that a walk could not get through. The
 * check runs once the arrays are loaded, because nodes refer to planes and faces, and faces to
 * vertices. The walks index nodes and split planes without checks of their own, so they rely on
 * what is verified here.
 */
#include "engine/services/collision/IBSP_TREE.h"

#include "engine/services/collision/GBSPCollision.h"
#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ReadFields.h"

#include <algorithm>
#include <vector>

namespace {

using Node = IBSP_TREE::Node;
using Face = IBSP_TREE::Face;

// Bytes per stored record, which the readers below must consume exactly: a node is seven 4-byte
// integers and 4 skipped bytes, so 32.
constexpr size_t kNodeSize = 32;
constexpr size_t kPlaneSize = 16;
constexpr size_t kFaceSize = 28;
constexpr size_t kVertexSize = 12;

constexpr int32_t kMaxDepth = 2048;  // the walks recurse

Node ReadNode(ByteReader& in)
{
    Node node;
    node.plane = in.I32();
    node.firstFace = in.I32();
    node.faceCount = in.I32();
    node.front = in.I32();
    node.back = in.I32();
    const int32_t kind = in.I32();
    const bool hasPlane = in.I32() != -1;
    in.Skip(4);

    // Any stored kind other than 0 and 1 is an interior node; -1 in the seventh field then makes
    // it a pass-through.
    const Node::Kind interior = hasPlane ? Node::Kind::Split : Node::Kind::PassThrough;
    node.kind = kind == 0 ? Node::Kind::Empty : kind == 1 ? Node::Kind::Solid : interior;
    return node;
}

Face ReadFace(ByteReader& in)
{
    // Braced initialisers are evaluated from left to right, so the fields are read in stored
    // order.
    Face face{.vertices = {in.I32(), in.I32(), in.I32()}, .plane = in.I32(), .info = {.room = in.I16()}};
    in.Skip(2);
    face.info.kind = in.I32();
    in.Skip(4);
    return face;
}

template <class T>
void ReadArray(ByteReader& in, HeapArray<T>& records, int32_t count, T (*read)(ByteReader&))
{
    if (AllocateRecords(in, records, g_App->GetMainHeap(), count))
        std::ranges::generate(records, [&] { return read(in); });
}

template <class T>
bool Has(const HeapArray<T>& records, int64_t index)
{
    return index >= 0 && index < std::ssize(records);
}

/// Checks what can be reached from the root. Leaves may be shared, but a branch that is reached twice either closes a
/// cycle or lets a sweep's work grow without bound.
class TreeCheck {
public:
    TreeCheck(const IBSP_TREE& tree, ByteReader& in) : m_tree(tree), m_in(in), m_seen(tree.nodes.size()) {}

    bool Visit(int32_t index, int32_t depth)
    {
        if (!m_in.Require(Has(m_tree.nodes, index), "a collision node has a child that does not exist"))
            return false;
        const Node& node = m_tree.nodes[index];
        if (node.kind == Node::Kind::Empty)
            return true;
        if (node.kind == Node::Kind::Solid)
            return m_in.Require(HasFaces(node), "a collision leaf has faces that do not exist");

        // Leaves have returned above, so only interior nodes are marked. The root has depth 0,
        // which lets interior nodes lie at depths 0 to 2047.
        if (m_seen[index] || depth == kMaxDepth)
            return m_in.Fail("the collision tree is no tree, or too deep");
        m_seen[index] = true;
        if (node.kind == Node::Kind::Split && !Has(m_tree.planes, node.plane))
            return m_in.Fail("a collision node has a plane that does not exist");
        // A pass-through node's front index is not followed by the walks, so it is not checked.
        return Visit(node.back, depth + 1) && (node.kind == Node::Kind::PassThrough || Visit(node.front, depth + 1));
    }

private:
    bool HasFaces(const Node& leaf) const
    {
        // The first and last index cover those between: 3 faces from 10 need 10 and 12. The sum is
        // done in 64 bits because a large firstFace could overflow 32.
        return leaf.faceCount <= 0 ||
               (Has(m_tree.faces, leaf.firstFace) && Has(m_tree.faces, int64_t{leaf.firstFace} + leaf.faceCount - 1));
    }

    const IBSP_TREE& m_tree;
    ByteReader& m_in;
    std::vector<bool> m_seen;
};

bool IsSound(const IBSP_TREE& tree, ByteReader& in)
{
    for (const Face& face : tree.faces) {
        for (const int32_t vertex : face.vertices)
            in.Require(Has(tree.vertices, vertex), "a collision face has a vertex that does not exist");
    }
    return TreeCheck(tree, in).Visit(0, 0);
}

}  // namespace

bool IBSP_TREE::Read(ByteReader& in)
{
    // This also empties roomIDs and source, which are not read here, so they must be set after
    // reading.
    clear();
    const int32_t nodeCount = in.Count(kNodeSize);
    const int32_t planeCount = in.Count(kPlaneSize);
    const int32_t faceCount = in.Count(kFaceSize);
    const int32_t vertexCount = in.Count(kVertexSize);
    // The arrays do not follow the order of their counts: planes are counted second but stored
    // last.
    ReadArray(in, nodes, nodeCount, ReadNode);
    ReadArray(in, faces, faceCount, ReadFace);
    ReadArray(in, vertices, vertexCount, ReadVector3);
    ReadArray(in, planes, planeCount, ReadVector);

    // A tree that lacks an array is never walked.
    if (!in.Ok() || (IsComplete() && !IsSound(*this, in)))
        clear();
    return in.Ok();
}

void IBSP_TREE::clear()
{
    // A bound tree must be let go before its nodes are freed, since a walk starts by indexing the
    // root.
    if (gBSPCollision.GetTree() == this)
        gBSPCollision.reset();
    nodes = {};
    faces = {};
    vertices = {};
    planes = {};
    roomIDs.Destroy();
    source = nullptr;
}
