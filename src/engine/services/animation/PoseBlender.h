#pragma once

#include "engine/services/animation/IAnimLink.h"

#include <span>

/// Where a time lies among a bone's keys of one kind.
struct SKeySpan {
    size_t previous = 0;
    size_t next = 0;        ///< The same as `previous` before the first key and after the last.
    float fraction = 0.0f;  ///< Of the way from one to the other.
    bool pastEnd = false;   ///< The time is later than every key.
};

/// Searches `count` keys, at least one, of which `frameOf` gives the frames.
template <class FrameOf>
SKeySpan FindKeys(size_t count, float time, FrameOf frameOf)
{
    float before = 0.0f;
    for (size_t key = 0; key < count; ++key) {
        const auto frame = static_cast<float>(frameOf(key));
        if (frame >= time)
            return key == 0 ? SKeySpan{} : SKeySpan{key - 1, key, (time - before) / (frame - before)};
        before = frame;
    }
    return {.previous = count - 1, .next = count - 1, .pastEnd = true};
}

Vector3 Interpolate(Vector3 previous, const Vector3& next, float fraction);
Quaternion Interpolate(const SRotKey& previous, const SRotKey& next, float fraction);

/// Blends what one link makes of each bone into a skeleton's frames.
class PoseBlender {
public:
    /// The `first` link of an update replaces the pose, whatever its weight. With a `rootDelta`, the root's travel over
    /// the ground is taken out of the pose and blended into that.
    PoseBlender(const ISkeleton& skeleton, std::span<SBoneFrame> frames, IAnimLink& link, bool first,
                Vector3* rootDelta)
        : m_skeleton(skeleton), m_frames(frames), m_link(link), m_first(first), m_rootDelta(rootDelta)
    {}

    const IAnimLink& Link() const { return m_link; }
    int32_t BoneCount() const { return static_cast<int32_t>(m_frames.size()); }
    bool Moves(int32_t bone) const { return m_skeleton.IsInSubtree(bone, m_link.maskBone); }

    // Each bone gets one of these three.
    void Blend(int32_t bone, SBoneFrame sample);
    void Skip(int32_t bone);
    void Reset(int32_t bone) { m_frames[bone] = {}; }

private:
    void ConstrainRoot(SBoneFrame& root) const;
    void ExtractRootMotion(Vector3& position);

    const ISkeleton& m_skeleton;
    std::span<SBoneFrame> m_frames;
    IAnimLink& m_link;
    bool m_first;
    Vector3* m_rootDelta;
};
