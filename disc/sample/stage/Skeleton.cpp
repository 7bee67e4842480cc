// Every bone hangs from the root itself, so a key says directly where in the figure a bone is.

#include "disc/sample/stage/Skeleton.h"

#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace disc::stage {
namespace {

constexpr float kEarFlop = 9;  // degrees for each unit that the hips have just risen

Quaternion FromAngles(const Vector3& degrees)
{
    return Turned(Vector3::ZAXIS, degrees.z) * Turned(Vector3::YAXIS, degrees.y) * Turned(Vector3::XAXIS, degrees.x);
}

Vector3 Rotated(const Quaternion& rotation, const Vector3& v)
{
    return rotation.ToMatrix().TransformDirection(v);
}

/// The shortest turn between two directions.
Quaternion TurnBetween(const Vector3& from, const Vector3& to)
{
    // The halfway direction yields the sine and cosine of half the angle, just what a quaternion
    // holds, without any trigonometry. `from` has to have length 1; `to` may have another.
    const Vector3 halfway = (from + to.Normalized()).Normalized();
    const Vector3 axis = Cross(from, halfway);
    return {axis.x, axis.y, axis.z, Dot(from, halfway)};
}

// Writes the keys of one frame into tracks that already have room for it. It refers to the
// animation, which has to outlive it.
class Keys {
public:
    Keys(Animation& animation, int frame) : m_animation(animation), m_frame(frame) {}

    void Place(int bone, const Vector3& rest, const Vector3& position, const Quaternion& rotation) const
    {
        Track& track = m_animation.tracks[bone];
        track.positions[m_frame] = position - rest;
        track.rotations[m_frame] = rotation;
    }

    /// Bends a limb out towards `bend`, so that its end comes as near to `goal` as it can.
    void Reach(const Limb& limb, const Vector3& start, const Vector3& goal, const Vector3& bend) const
    {
        const Vector3 along = (goal - start).Normalized();
        // The cap keeps the square root below from getting a negative number. A goal out of reach
        // leaves the limb straight and pointing at it.
        const float distance = std::min((goal - start).Length(), limb.length);
        const Vector3 across = (bend - along * Dot(bend, along)).Normalized();
        const Vector3 end = start + along * distance;
        // Both halves of a limb are equally long, so the joint lies beside the midpoint of start
        // and end. A leg of 18 squeezed to 13.5 has its knee about 6 out.
        const Vector3 middle =
            (start + end + across * std::sqrt(limb.length * limb.length - distance * distance)) * 0.5f;

        Place(limb.firstBone, limb.start, start, TurnBetween(limb.direction, middle - start));
        Place(limb.firstBone + 1, limb.PointAt(0.5f), middle, TurnBetween(limb.direction, end - middle));
        // Hands and feet take no turn from their limb, so the feet stay level however the knees
        // bend.
        Place(limb.firstBone + 2, limb.PointAt(1), end, Quaternion::IDENTITY);
    }

private:
    Animation& m_animation;
    int m_frame;
};

}  // namespace

// Bones have to be added in the order of their numbers: the constants 0 to 3, then three to a
// limb, from 4, 7, 10 and 13.
Rig MakeSkeleton()
{
    Rig rig;
    rig.AddBone("root", -1, Vector3::ZERO);
    rig.AddBone("trunk", kRootBone, kHips);
    rig.AddBone("head", kRootBone, kNeck);
    rig.AddBone("ears", kRootBone, kCrown);
    for (const Limb& limb : {kArms[0], kArms[1], kLegs[0], kLegs[1]}) {
        for (const float share : {0.0f, 0.5f, 1.0f})
            rig.AddBone("limb" + std::to_string(rig.bones.size()), kRootBone, limb.PointAt(share));
    }
    return rig;
}

void AddKeys(Animation& animation, int frame, const Pose& pose, const Pose& earlier)
{
    const Quaternion trunk = FromAngles(pose.trunk);
    const Quaternion head = trunk * FromAngles(pose.head);
    const auto onTrunk = [&](const Vector3& point) { return kHips + pose.hips + Rotated(trunk, point - kHips); };

    const Vector3 motion = pose.hips - earlier.hips;
    const float swing = pose.trunk.z + pose.head.z - earlier.trunk.z - earlier.head.z;
    // Hips that rose by 2 tip the ears by -18 degrees about x; from 3 on it stays at -27. With no
    // motion the ears just follow the head.
    const Quaternion ears =
        head * FromAngles({-kEarFlop * std::clamp(motion.y, -3.0f, 3.0f), 0, 5 * motion.x - 2 * swing});

    const Keys keys(animation, frame);
    // Only the root is spun. The other bones hang from it, so their keys leave the spin out.
    keys.Place(kRootBone, Vector3::ZERO, Vector3::ZERO, Turned(Vector3::YAXIS, pose.spin));
    keys.Place(kTrunkBone, kHips, onTrunk(kHips), trunk);
    keys.Place(kHeadBone, kNeck, onTrunk(kNeck), head);
    keys.Place(kEarsBone, kCrown, onTrunk(kNeck) + Rotated(head, kCrown - kNeck), ears);

    for (const int side : {0, 1}) {
        const auto outwards = [side](const Vector3& v) { return Vector3{side ? v.x : -v.x, v.y, v.z}; };
        const Limb &arm = kArms[side], &leg = kLegs[side];
        keys.Reach(arm, onTrunk(arm.start), onTrunk(arm.start + outwards(pose.sides[side].hand)),
                   Rotated(trunk, outwards({1, -0.8f, -0.6f})));
        // The goal is counted from where the foot rests, not from the hips, so the feet stay put
        // while the hips move and the knees take up the difference.
        keys.Reach(leg, leg.start + pose.hips, leg.PointAt(1) + outwards(pose.sides[side].foot),
                   outwards({0.6f, 0, 1}));
    }
}

}  // namespace disc::stage
