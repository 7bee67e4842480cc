#pragma once

#include "graphics/geometry/AnimationSet.h"
#include "platform/core/HeapArray.h"
#include "platform/util/math/Quaternion.h"

#include <span>
#include <string_view>

/// How far a bone is from its rest. The default is the identity frame.
struct SBoneFrame {
    Vector3 position = Vector3::ZERO;
    Quaternion rotation = Quaternion::IDENTITY;
};

/// One object's pose of the skeleton of an animation set. It may lie in a record that moves.
class ISkeleton {
public:
    static constexpr int32_t kNoBone = -1;

    /// Binds to the set's skeleton, which has to stay loaded meanwhile. The pose is kept if the number of bones is the
    /// same. Unbound afterwards if there is no memory.
    void SetData(AnimationSet& source);
    void Destroy() { *this = {}; }

    bool IsBound() const { return m_source != nullptr; }
    bool IsBoundTo(const AnimationSet* source) const { return IsBound() && m_source == source; }

    /// -1 while unbound.
    int32_t GetBoneCount() const { return IsBound() ? static_cast<int32_t>(m_bones.size()) : -1; }
    /// An earlier bone, or kNoBone for a root. `bone` must exist.
    int32_t GetBoneParent(int32_t bone) const;
    /// The first bone of exactly that name, or kNoBone.
    int32_t GetBoneIndex(std::string_view name) const;
    /// Whether `bone` is `top` or one of its descendants. Every bone descends from kNoBone.
    bool IsInSubtree(int32_t bone, int32_t top) const;

    /// The bone's animated matrix in the object's space, whatever the name says. For a bone that does not exist,
    /// `matrix` stays as it is.
    void GetBoneRest_M16(int32_t bone, Matrix4& matrix) const;
    /// The animated frame of bone 0, as a matrix. There must be such a bone.
    void GetRootDif_M16(Matrix4& matrix) const;

    /// What carries a mesh's vertices into the pose, by bone. They stay in place until the binding changes.
    std::span<const Matrix4> GetSkinMatrices() const { return m_skinMatrices; }

private:
    friend class IAnimationMan;

    const AnimationSet* m_source = nullptr;
    std::span<SBone> m_bones;  ///< The set's, which keeps the latest model matrices of all its users.
    HeapArray<SBoneFrame> m_frames;
    HeapArray<Matrix4> m_modelMatrices;
    HeapArray<Matrix4> m_skinMatrices;
};
