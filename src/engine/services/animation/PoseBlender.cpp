/*
 * Mixes one link's sampled bones into the skeleton's frames. The first link overwrites them and
 * later ones pull them towards their own sample by weight. Bone 0 is first constrained by the
 * link's flags and may then hand its ground travel to the root delta.
 */
#include "engine/services/animation/PoseBlender.h"

#include "platform/util/math/Math.h"

namespace {

Quaternion RotationOf(const SRotKey& key)
{
    return {key.x / SRotKey::kUnit, key.y / SRotKey::kUnit, key.z / SRotKey::kUnit, key.w / SRotKey::kUnit};
}

}  // namespace

Vector3 Interpolate(Vector3 previous, const Vector3& next, float fraction)
{
    previous.Lerp(next, fraction);
    return previous;
}

Quaternion Interpolate(const SRotKey& previous, const SRotKey& next, float fraction)
{
    const Quaternion from = RotationOf(previous);
    return fraction == 0.0f ? from : Quaternion::Slerp(from, RotationOf(next), fraction);
}

void PoseBlender::Blend(int32_t bone, SBoneFrame sample)
{
    if (bone == 0) {
        // The order matters: an axis that the flags hold at 0 must not add to the root motion.
        ConstrainRoot(sample);
        ExtractRootMotion(sample.position);
    }

    SBoneFrame& frame = m_frames[bone];
    if (m_first) {
        frame = sample;
    } else {
        frame.position.Lerp(sample.position, m_link.weight);
        frame.rotation = Quaternion::Slerp(frame.rotation, sample.rotation, m_link.weight);
    }
}

void PoseBlender::Skip(int32_t bone)
{
    // Later links leave the bone as the earlier ones made it.
    if (m_first)
        Reset(bone);
}

void PoseBlender::ConstrainRoot(SBoneFrame& root) const
{
    if (m_link.flags & kAnimHalfTurnY)
        root.rotation = root.rotation * Quaternion::FromAxisAngle(Vector3::YAXIS, Math::Pi);
    if (m_link.flags & kAnimHalfTurnX)
        root.rotation = root.rotation * Quaternion::FromAxisAngle(Vector3::XAXIS, Math::Pi);
    if (m_link.flags & kAnimNoRootX)
        root.position.x = 0.0f;
    if (m_link.flags & kAnimNoRootY)
        root.position.y = 0.0f;
    if (m_link.flags & kAnimNoRootZ)
        root.position.z = 0.0f;
}

void PoseBlender::ExtractRootMotion(Vector3& position)
{
    std::optional<Vector3>& last = m_link.lastRootPosition;
    if (!last)
        last = Vector3{position.x, 0.0f, position.z};
    if (!m_rootDelta)
        return;

    // Going from x 2 to 2.5 gives a step of 0.5; a second link that stands still, at weight 0.5,
    // brings the delta to 0.25.
    const Vector3 step{position.x - last->x, 0.0f, position.z - last->z};
    *m_rootDelta = m_first ? step : Interpolate(*m_rootDelta, step, m_link.weight);
    // Stored before x and z are cleared, or the next step would be measured from 0.
    last = position;
    position.x = position.z = 0.0f;
}
