#pragma once

#include "platform/core/HeapArray.h"
#include "platform/util/NameTable.h"
#include "platform/util/math/Matrix4.h"

#include <span>

class ByteReader;

struct SBone {
    int32_t parent;  ///< An earlier bone, or -1 for a root.
    char name[12];
    Matrix4 rest;   ///< Its place on its parent; applies after the animated frame.
    Matrix4 model;  ///< In the model's space, in the pose that was worked out last for any user of the set.
    Matrix4 inverseBind;
};

struct SPosKey {
    Vector3 position;
    int32_t frame;
};

struct SRotKey {
    static constexpr float kUnit = 32767.0f;

    int16_t x, y, z, w;  ///< A quaternion, times kUnit.
    int32_t frame;
};

/// The motion of one bone. Neither list is empty.
struct SAnimTrack {
    HeapArray<SPosKey> positions;
    HeapArray<SRotKey> rotations;
};

struct SAnimData {
    char name[32];
    int32_t lastFrame;
    HeapArray<SAnimTrack> tracks;  ///< In bone order, and no fewer than the set has bones.
};

/// A skeleton and the animations that were made for it.
class AnimationSet {
public:
    /// An empty set. Keeps the first 31 characters of the name.
    explicit AnimationSet(std::string_view name);

    /// Fills the set from the image of an animation-set file. False when the reader has failed.
    bool Read(ByteReader& in);

    const char* GetName() const { return m_name; }
    std::span<const SBone> GetSkeleton() const { return m_bones; }
    /// Only the bones' model matrices may be written.
    std::span<SBone> GetSkeleton() { return m_bones; }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(m_animations.size()); }

    /// Null for an index outside the set.
    const SAnimData* GetAnimationByIndex(int32_t index) const;

    /// Null, with an index of -1, when the set has no such animation.
    const SAnimData* GetAnimationByName(std::string_view name, int32_t* index = nullptr) const;

    int32_t referenceCount = 0;  ///< Each user adds one, and ZRAnimationMgr::UnloadAnimationSet takes it away.

private:
    bool ReadSkeleton(ByteReader& in);

    char m_name[32] = {};
    HeapArray<SBone> m_bones;
    HeapArray<SAnimData> m_animations;
    NameTable m_names;
};
