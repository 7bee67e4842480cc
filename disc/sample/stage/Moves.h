#pragma once

#include "platform/util/math/Vector.h"

namespace disc::stage {

/// How a dancer stands, as it differs from standing straight. Angles are degrees about x, y and z.
struct Pose {
    /// Here x points away from the body, on either side.
    struct Side {
        Vector3 hand{7, -21, 3};  ///< From the shoulder, turning with the trunk.
        Vector3 foot{};
    };

    Pose Mirrored() const;

    float spin = 0;  ///< Of the whole figure.
    Vector3 hips{};
    Vector3 trunk{};  ///< Angles.
    Vector3 head{};   ///< Angles, on top of the trunk's.
    Side sides[2];    ///< At -x and at +x.
};

Pose Blend(const Pose& from, const Pose& to, float share);

/// A pose for every moment, counted in beats from a bar line. It repeats after kBeatsPerMove, or a part of that.
using Move = Pose (*)(float beat);
constexpr int kBeatsPerMove = 8;

namespace moves {

Pose Wait(float beat);
Pose Bob(float beat);
Pose StepTouch(float beat);
Pose Clap(float beat);
Pose March(float beat);
Pose Twist(float beat);
Pose Point(float beat);
Pose Wave(float beat);
Pose Jump(float beat);
Pose Twirl(float beat);
Pose Cheer(float beat);

}  // namespace moves
}  // namespace disc::stage
