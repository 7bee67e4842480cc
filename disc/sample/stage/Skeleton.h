#pragma once

// What the three dancers have in common: their bones, and how a pose places them.

#include "disc/formats/geometry/AnimationSetWriter.h"
#include "disc/sample/stage/Moves.h"

namespace disc::stage {

/// An arm or a leg as it is modelled: straight. It has three bones, at its start, its middle and its end.
struct Limb {
    Vector3 PointAt(float share) const { return start + direction * (length * share); }

    int firstBone;
    Vector3 start;
    Vector3 direction;
    float length;
};

constexpr int kRootBone = 0;
constexpr int kTrunkBone = 1;
constexpr int kHeadBone = 2;
constexpr int kEarsBone = 3;

inline constexpr Vector3 kHips{0, 22, 0};
inline constexpr Vector3 kNeck{0, 44, 0};
inline constexpr Vector3 kCrown{0, 68, 0};

// At -x and at +x.
inline constexpr Limb kArms[] = {{4, {-8, 39, 0}, {-1, 0, 0}, 26}, {7, {8, 39, 0}, {1, 0, 0}, 26}};
inline constexpr Limb kLegs[] = {{10, {-5.5f, 22, 0}, {0, -1, 0}, 18}, {13, {5.5f, 22, 0}, {0, -1, 0}, 18}};

Rig MakeSkeleton();

/// Adds a key to every bone's track. The ears lag behind the way that the dancer has come since `earlier`.
void AddKeys(Animation& animation, int frame, const Pose& pose, const Pose& earlier);

}  // namespace disc::stage
