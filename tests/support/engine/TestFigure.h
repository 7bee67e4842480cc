#pragma once

#include "disc/formats/geometry/AnimationSetWriter.h"
#include "engine/objects/animation/GSkeletal.h"
#include "tests/support/engine/TestScene.h"

/// A figure for tests of animation. At rest its "root" is at the origin, its "arm" at (0, 10, 0) and its "hand" at
/// (10, 10, 0).
namespace figure {

enum Bone { kRoot, kArm, kHand };

/// Three frames of an animation.
constexpr float kStep = 0.1f;

/// The bones and these animations, of 30 frames each:
///
///     rest    nothing moves
///     raise   the arm turns about z, 3 degrees a frame
///     reach   the hand moves along x, a unit a frame
///     lift    the hand is 10 higher throughout
///     walk    the root moves along z, a unit a frame, and rises a tenth of that
disc::Rig MakeRig();

/// Puts a library on the disc, by default that of MakeRig as "figure".
void WriteLibrary(const TestApp& app, const std::string& name = "figure", const disc::Rig& rig = MakeRig());

/// Adds an object at the origin that plays from "figure".
disc::scene::Object& Add(disc::scene::Scene& scene, std::string_view name = "figure");

GFn_Skeletal Skeletal(std::string_view object = "figure");

/// In the object's own space.
Vector3 PositionOf(int32_t bone, std::string_view object = "figure");

}  // namespace figure
