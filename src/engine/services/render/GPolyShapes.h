#pragma once

#include "engine/services/render/IMesh.h"

// Shapes with which an object type shows, for debugging, what is otherwise invisible.

/// A mesh that is built for its first user and freed after its last.
class GPoly_Shared {
public:
    /// Null, and no user is counted, when there is no room for it.
    IMesh* Acquire(int32_t triangles, void (*addVertices)(IMesh&));
    /// Does nothing without users.
    void Release();

private:
    IMesh m_mesh;
    int32_t m_iCount = 0;
};

/// Edges of 1, about the origin. Only the rag doll takes and releases it: a set that released one without having taken
/// it would unbind it under the rag dolls that still draw it.
class GPoly_Cube {
public:
    /// The argument is not used.
    static IMesh* allocMesh(int32_t unused = 0);
    static void releaseMesh() { m_IfCubeMesh.Release(); }

private:
    static inline GPoly_Shared m_IfCubeMesh;
};

/// A radius of 1, about the origin.
class GPoly_Sphere {
public:
    /// The argument is not used.
    static IMesh* allocMesh(int32_t unused = 0);
    static void releaseMesh() { m_IfSphereMesh.Release(); }

private:
    static inline GPoly_Shared m_IfSphereMesh;
};

/// A shared cylinder that nothing builds: a release only counts a user less, and unbinds it after the last.
class GPoly_Cylinder {
public:
    static void releaseMesh() { m_IfCylinderMesh.Release(); }

private:
    static inline GPoly_Shared m_IfCylinderMesh;
};

/// A cone that is never built or used.
class GPoly_Cone {
private:
    static inline IMesh m_IfConeMesh;
};

/// Coloured lines. It takes as many as createNewMesh(IMeshKind::Lines, count) has made room for.
class GPoly_LineSet : public IMesh {
public:
    /// False when the set is full. It need not be locked.
    bool addLine(const Vector3& from, const Vector3& to, Color color);
};
