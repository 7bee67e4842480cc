#pragma once

#include "engine/services/render/IMesh.h"
#include "graphics/render/RenderListInfo.h"

/// A bicubic Bezier patch: four rows of four control points.
///
/// A place on it is a pair of parameters from 0 to 1, of which x runs across the rows and y along them. They run
/// backwards: (0, 0) is the last point and (1, 1) the first.
struct GSplinePatch {
    /// The curve from `p[3]` at 0 to `p[0]` at 1.
    static Vector3 Bernstein(float x, const Vector3 (&p)[4]);

    Vector3 PositionAt(const Vector2& along) const;

    /// Of length 1, or 0 where the patch is pinched.
    Vector3 NormalAt(const Vector2& along) const;

    Vector points[16];

private:
    /// The curve of a row, or of a column, at that parameter.
    Vector3 OnRow(int row, float along) const;
    Vector3 OnColumn(int column, float across) const;
};

/// Refills a dynamic mesh with two triangles for each of `divisions` x `divisions` cells, whose corners `vertexAt`
/// makes from their parameters. False if there are no cells, or the mesh has no room for them.
template <class VertexAt>
bool Tessellate(IMesh& mesh, int32_t divisions, uint32_t components, VertexAt vertexAt)
{
    if (divisions <= 0 || !mesh.IsDynamic() || divisions > mesh.getMeshInfo()->primitiveCapacity / 2.0 / divisions)
        return false;
    const auto corner = [&](int32_t i, int32_t j) -> IVertex {
        return vertexAt(Vector2(static_cast<float>(j) / divisions, static_cast<float>(i) / divisions));
    };

    mesh.resetDynamicMesh();
    mesh.lockVertexBuffer();
    for (int32_t i = 0; i < divisions; ++i) {
        IVertex edge[] = {corner(i, 0), corner(i + 1, 0)};
        for (int32_t j = 1; j <= divisions; ++j) {
            const IVertex next[] = {corner(i, j), corner(i + 1, j)};
            for (const IVertex& vertex : {edge[0], edge[1], next[1], edge[0], next[1], next[0]})
                mesh.addVertex(vertex, components);
            edge[0] = next[0];
            edge[1] = next[1];
        }
    }
    mesh.unlockVertexBuffer();
    return true;
}
