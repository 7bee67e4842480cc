/*
 * Poses vertices on the processor, four floats at a time, and writes them back to memory for the
 * graphics hardware. Vectors are rows, so a bone's first three rows turn a vector and its fourth
 * moves it.
 */
#include "graphics/render/hal/Skinning.h"

#include "graphics/geometry/Geo.h"
#include "host/os/OSMemory.h"

#include <bit>

namespace {

/// Four floats that the processor works on at once.
using Lanes = float __attribute__((vector_size(16)));

Lanes Row(const Matrix4& matrix, int row)
{
    return std::bit_cast<Lanes>(matrix[row]);
}

Lanes Turn(const Vector3& v, const Matrix4& bone)
{
    return v.x * Row(bone, 0) + v.y * Row(bone, 1) + v.z * Row(bone, 2);
}

Lanes Carry(const Vector3& point, const Matrix4& bone)
{
    return Turn(point, bone) + Row(bone, 3);
}

// Keeps DeformVertex from reading beyond the bones or a skin's own arrays.
bool IsBound(const GeoSkin& skin, size_t boneCount)
{
    if (skin.influenceCount < 1 || skin.influenceCount > GeoSkin::kMaxInfluences)
        return false;
    for (uint32_t i = 0; i < skin.influenceCount; ++i) {
        if (skin.bones[i] >= boneCount)
            return false;
    }
    return true;
}

void DeformVertex(const GeoVertex& rest, const GeoSkin& skin, const Matrix4* bones, GeoVertex& posed)
{
    const Lanes normal = Turn(rest.normal, bones[skin.bones[0]]);
    Lanes position = Carry(rest.position, bones[skin.bones[0]]);
    if (skin.influenceCount > 1)
        position *= skin.weights[0];
    // With weights 0.5 and 0.5, bones that carry x to 2 and 4 give 3.
    for (uint32_t i = 1; i < skin.influenceCount; ++i)
        position += Carry(rest.position, bones[skin.bones[i]]) * skin.weights[i];

    posed.position = {position[0], position[1], position[2]};
    posed.normal = {normal[0], normal[1], normal[2]};
}

}  // namespace

void DeformMesh(GeoMesh& mesh, std::span<const Matrix4> bones)
{
    for (size_t i = 0; i < mesh.skin.size(); ++i) {
        if (IsBound(mesh.skin[i], bones.size()))
            DeformVertex(mesh.vertices[i], mesh.skin[i], bones.data(), mesh.deformed[i]);
    }
    // The hardware reads main memory, not the processor's cache, so the vertices must be flushed
    // before they are drawn.
    DCFlushRange(mesh.deformed.data(), mesh.deformed.size() * sizeof(GeoVertex));
}
