#pragma once

#include "engine/core/GObjectRef.h"
#include "engine/core/containers/CFixedList.h"
#include "engine/services/collision/FaceInfo.h"
#include "platform/core/HeapArray.h"
#include "platform/util/math/Vector.h"

class ByteReader;

/// A solid-leaf BSP tree: planes cut space into convex leaves, each of which is wholly solid or wholly empty.
struct IBSP_TREE {
    struct Node {
        enum class Kind { Empty, Solid, Split, PassThrough };

        Kind kind;
        int32_t plane;  ///< That splits it. For a solid leaf, the one to report to a test that starts inside.
        int32_t front;
        int32_t back;       ///< Also the only child of a pass-through node.
        int32_t firstFace;  ///< Of those that bound a solid leaf.
        int32_t faceCount;
    };

    struct Face {
        int32_t vertices[3];
        int32_t plane;
        ICOL_FACE_INFO info;
    };

    IBSP_TREE() = default;
    ~IBSP_TREE() { clear(); }

    /// Replaces the four arrays. False, with the reader failed and the tree empty, unless every walk from the root
    /// stays inside them and ends.
    bool Read(ByteReader& in);

    /// Frees everything. A tree that is the world stops being so.
    void clear();

    bool IsComplete() const { return nodes && faces && vertices && planes; }

    HeapArray<Node> nodes;  ///< The root comes first.
    HeapArray<Face> faces;
    HeapArray<Vector3> vertices;
    HeapArray<Vector> planes;  ///< A point p lies at the distance p . (x, y, z) + w in front.

    CFixedList<int32_t, 8> roomIDs;  ///< For each room that the faces can name, the scene's index of it or -1.
    GObjectRef source;               ///< The owner of the collision mesh.
};
