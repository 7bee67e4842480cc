/*
 * Works out each dance move as a formula that turns a moment, counted in beats, into a Pose.
 * Nothing is kept between calls, so moments can be asked for in any order. Many moves start from
 * Bouncing, add sways made of Hop, Swing and Snap, and let WithSides fill in the hands and feet.
 * Dividing the beat slows a sway, but its period has to go into kBeatsPerMove, or the move would
 * jump where it starts over.
 */
#include "disc/sample/stage/Moves.h"

#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace disc::stage {
namespace {

/// 0 on every beat and 1 between two, like a bouncing ball.
float Hop(float beat)
{
    return std::abs(std::sin(Math::Pi * beat));
}

/// 1 on even beats and -1 on odd ones.
float Swing(float beat)
{
    return std::cos(Math::Pi * beat);
}

/// A swing that hurries across and lingers at both ends.
float Snap(float beat)
{
    return std::tanh(2 * Swing(beat)) / std::tanh(2.0f);
}

Vector3 Mix(const Vector3& from, const Vector3& to, float share)
{
    return from + (to - from) * share;
}

/// Knees that give on every beat, and a head that follows a little late.
Pose Bouncing(float beat, float depth)
{
    // On the beat the hips are depth + 0.5 down, between beats just 0.5. That half unit keeps the
    // knees from locking: a leg of 18 then spans 17.5.
    return {.hips = {0, -depth * (1 - Hop(beat)) - 0.5f, 0}, .head = {2.5f * depth * (0.4f - Hop(beat - 0.12f)), 0, 0}};
}

/// Gives each side what `describe` makes of its sign along x.
Pose WithSides(Pose pose, auto describe)
{
    pose.sides[0] = describe(-1.0f);
    pose.sides[1] = describe(1.0f);
    return pose;
}

constexpr Vector3 kOnHip{4, -14, 3};
constexpr Vector3 kRaised{17, 19, 4};

}  // namespace

Pose Pose::Mirrored() const
{
    // A reflection in x keeps turns about x and reverses those about y and z, spin among them. The
    // sides just trade places, since their x already points outwards.
    const auto angles = [](const Vector3& a) { return Vector3{a.x, -a.y, -a.z}; };
    return {-spin, {-hips.x, hips.y, hips.z}, angles(trunk), angles(head), {sides[1], sides[0]}};
}

Pose Blend(const Pose& from, const Pose& to, float share)
{
    const auto side = [&](int i) {
        return Pose::Side{Mix(from.sides[i].hand, to.sides[i].hand, share),
                          Mix(from.sides[i].foot, to.sides[i].foot, share)};
    };
    return {Math::Lerp(from.spin, to.spin, share),
            Mix(from.hips, to.hips, share),
            Mix(from.trunk, to.trunk, share),
            Mix(from.head, to.head, share),
            {side(0), side(1)}};
}

namespace moves {

Pose Wait(float beat)
{
    return {.hips = {Swing(beat / 4), 0.5f * Swing(beat / 2) - 0.8f, 0},
            .head = {0, 16 * Snap(beat / 4), 4 * Swing(beat / 4 - 0.3f)}};
}

Pose Bob(float beat)
{
    Pose pose = Bouncing(beat, 4);
    pose.trunk.y = 10 * Swing(beat);
    return WithSides(pose, [&](float sign) { return Pose::Side{{7, -11 + 4 * sign * Swing(beat), 12}, {1, 0, 0}}; });
}

Pose StepTouch(float beat)
{
    // The leading foot sets off a beat before the other joins it.
    Pose pose = Bouncing(beat, 3.5f);
    pose.hips.x = 8 * Swing(beat / 2);
    pose.trunk = {0, 14 * Swing(beat / 2), -7 * Swing(beat / 2 - 0.2f)};
    pose.head.z = -6 * Swing(beat / 2 - 0.4f);
    return WithSides(pose, [&](float sign) {
        // The sides are half a cycle apart, and adding at least 4 keeps fmod from going negative
        // just before beat 0. At beat 0 the foot at -x has out = -1 and the other out = 1: both
        // are 8 towards +x, as the hips are.
        const float place = std::fmod(beat + (sign < 0 ? 4 : 6), 4.0f);
        const bool stepping = place < 1 || place >= 3;
        const float out = stepping ? -Swing(place) : 1;
        return Pose::Side{{13 + 6 * sign * Swing(beat / 2), -12 + 8 * sign * Swing(beat / 2), 8},
                          {8 * out, stepping ? 4 * Hop(beat) : 0, 0}};
    });
}

Pose Clap(float beat)
{
    Pose pose = Bouncing(beat, 3);
    pose.hips.x = 3 * Swing((beat - 1) / 2);
    pose.trunk = {0, 20 * Swing((beat - 1) / 2), -6 * Swing((beat - 1) / 2)};
    const Vector3 hand = Mix({-5, -1, 21}, {17, -3, 11}, Hop((beat - 1) / 2));
    return WithSides(pose, [&](float) { return Pose::Side{hand, {2, 0, 0}}; });
}

Pose March(float beat)
{
    Pose pose = Bouncing(beat, 2.5f);
    const float stride = Swing(beat - 0.5f);
    pose.trunk = {5, 12 * stride, 5 * stride};
    return WithSides(pose, [&](float sign) {
        // The stride is 0 on the beat, so feet land there. At beat 0.5 the foot at +x is 9 up,
        // with its hand at the back and the other in front.
        const float lift = std::max(0.0f, sign * stride);
        return Pose::Side{Mix({7, 1, 18}, {9, -15, -6}, (1 + sign * stride) / 2), {1, 9 * lift, 5 * lift}};
    });
}

Pose Twist(float beat)
{
    const float depth = 3.5f - 2.5f * Swing(beat / 2);
    // The turns about y cancel out: 24 for the figure, -40 for the trunk and 16 for the head make
    // 0, so the face stays to the front.
    const Pose pose{.spin = 24 * Swing(2 * beat),
                    .hips = {0, -depth, -1},
                    .trunk = {8, -40 * Swing(2 * beat), 6 * Swing(beat / 4)},
                    .head = {-8, 16 * Swing(2 * beat), 0}};
    return WithSides(pose, [](float) { return Pose::Side{{14, -6, 11}, {2, 0, 0}}; });
}

Pose Point(float beat)
{
    const float up = (1 + Snap(beat)) / 2;
    Pose pose = Bouncing(beat, 2.5f);
    pose.hips.x = -4 * Snap(beat);
    pose.trunk = {6 - 8 * up, 16 * up - 14, -8 * Snap(beat)};
    pose.head = {10 - 22 * up, 22 * up - 6, 12 * up};
    pose.sides[0] = {kOnHip, {3, 0, 0}};
    pose.sides[1] = {Mix({-4, -13, 17}, kRaised, up) + Vector3{0, 0, 8 * Hop(up)}, {4, 0, 0}};

    // Each hand has a bar.
    const float otherHand = std::clamp(0.5f - 3 * Swing((beat - 1.5f) / 4), 0.0f, 1.0f);
    // The sides trade places around beats 3.5 and 7.5, within roughly 0.4 of a beat, and have
    // settled by the bar line.
    return Blend(pose, pose.Mirrored(), otherHand);
}

Pose Wave(float beat)
{
    Pose pose = Bouncing(beat, 2);
    pose.hips.x = 4 * Swing(beat / 2);
    pose.trunk.z = -11 * Swing(beat / 2 - 0.1f);
    pose.head.z = -7 * Swing(beat / 2 - 0.3f);
    return WithSides(pose, [&](float sign) {
        const float out = sign * Swing(beat / 2 - 0.25f);
        return Pose::Side{{15 + 6 * out, 17 - 5 * out, 7}, {3, 0, 0}};
    });
}

Pose Jump(float beat)
{
    const float height = 14 * Hop(beat) - 5;
    // This peaks at beat 0.6 and is 0 at 1.6, so the arms fly up on every other jump.
    const float open = (1 + Swing(beat - 0.6f)) / 2;
    const Pose pose{.hips = {0, height, 0}, .head = {8 - 16 * Hop(beat - 0.1f), 0, 0}};
    return WithSides(pose, [&](float) {
        // In the air the feet rise 1.2 times as far as the hips, which tucks the legs. While the
        // hips are below rest, the feet stay on the floor.
        return Pose::Side{Mix({13, -8, 10}, kRaised, open), {1 + 5 * open, std::max(0.0f, 1.2f * height), 0}};
    });
}

Pose Twirl(float beat)
{
    // Once round in the second half of each bar.
    const float turn = std::max(0.0f, std::fmod(beat + kBeatsPerMove, 4.0f) - 2) / 2;
    Pose turning{.hips = {0, 3, 0}, .head = {-10, 0, 0}};
    turning.sides[0] = {{25, 5, 0}, {-2, 3, 0}};
    turning.sides[1] = {{25, 5, 0}, {3, 10, -4}};

    Pose pose = Blend(Bob(beat), turning, std::min(1.0f, 2 * Hop(turn)));
    // Set after the blend, so that the turn is whole while the arms still come and go. It eases
    // from 0 to 360, which faces the same way as the 0 that follows.
    pose.spin = 180 * (1 - Swing(turn));
    return pose;
}

Pose Cheer(float beat)
{
    const Pose pose{.hips = {0, -0.5f, 0}, .trunk = {-5, 0, 3 * Swing(beat / 2)}, .head = {-9, 0, 7 * Swing(beat / 2)}};
    return WithSides(pose, [&](float) { return Pose::Side{kRaised + Vector3{3 * Swing(2 * beat), 0, 0}, {4, 0, 0}}; });
}

}  // namespace moves
}  // namespace disc::stage
