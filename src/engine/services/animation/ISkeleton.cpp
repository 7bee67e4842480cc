/*
 * Ties an object's pose to the bones of a library and answers questions about them. SetData sizes
 * the arrays that IAnimationMan fills in each frame, and the matrix getters read the result of its
 * last ExpandSkeleton.
 */
#include "engine/services/animation/ISkeleton.h"

#include "platform/core/ZRApp.h"

#include <algorithm>

namespace {

/// An array that has the size already keeps its contents.
template <class T>
bool Resize(HeapArray<T>& array, size_t size, const T& fill)
{
    if (array.size() != size) {
        array = HeapArray<T>(g_App->secondHeap, size);
        std::fill(array.begin(), array.end(), fill);
    }
    return array.size() == size;
}

}  // namespace

void ISkeleton::SetData(AnimationSet& source)
{
    m_source = &source;
    m_bones = source.GetSkeleton();
    const size_t count = m_bones.size();
    if (!Resize(m_frames, count, {}) || !Resize(m_modelMatrices, count, Matrix4::MIDENTITY) ||
        !Resize(m_skinMatrices, count, Matrix4::MIDENTITY))
        Destroy();
}

int32_t ISkeleton::GetBoneParent(int32_t bone) const
{
    return m_bones[bone].parent;
}

int32_t ISkeleton::GetBoneIndex(std::string_view name) const
{
    const auto bone = std::find_if(m_bones.begin(), m_bones.end(), [name](const SBone& b) { return b.name == name; });
    return bone == m_bones.end() ? kNoBone : static_cast<int32_t>(bone - m_bones.begin());
}

bool ISkeleton::IsInSubtree(int32_t bone, int32_t top) const
{
    // A parent's index is lower than its child's, so the walk can stop at or below `top`. From
    // bone 5 with ancestors 3 and 1, a `top` of 2 ends at 1: false.
    while (bone > top)
        bone = GetBoneParent(bone);
    return bone == top;
}

void ISkeleton::GetBoneRest_M16(int32_t bone, Matrix4& matrix) const
{
    if (bone >= 0 && bone < GetBoneCount())
        matrix = m_modelMatrices[bone];
}

void ISkeleton::GetRootDif_M16(Matrix4& matrix) const
{
    // A root's model matrix is its frame times its rest, so the inverse rest cancels the second
    // factor.
    Matrix4 fromRest = m_bones[0].rest;
    fromRest.Invert();
    matrix = m_modelMatrices[0] * fromRest;
}
