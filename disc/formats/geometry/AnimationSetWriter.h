#pragma once

#include "disc/formats/ByteWriter.h"
#include "platform/util/math/Quaternion.h"

#include <map>
#include <string>

namespace disc {

struct Bone {
    std::string name;
    int parent = -1;                           ///< An earlier bone, or -1.
    Matrix4 rest = Matrix4::MIDENTITY;         ///< Its place on its parent.
    Matrix4 inverseBind = Matrix4::MIDENTITY;  ///< From the model, as it was built, to the bone.
};

/// How a bone moves away from its rest, by frame. A bone without keys of a kind stays at rest in that respect.
struct Track {
    std::map<int, Vector3> positions;
    std::map<int, Quaternion> rotations;
};

struct Animation {
    std::string name;
    int lastFrame = 0;
    std::map<int, Track> tracks;  ///< By bone.
};

struct Rig {
    /// Adds a bone that pivots about `joint`, a point of the model as it was built, and gives its index. Its parent
    /// must have been added this way too.
    int AddBone(std::string name, int parent, const Vector3& joint);

    std::vector<Bone> bones;
    std::vector<Animation> animations;
};

/// A rotation for a track: counter-clockwise, seen from the tip of the axis.
Quaternion Turned(const Vector3& axis, float degrees);

/// A track for every bone, each with keys of both kinds.
std::vector<Track> TracksByBone(const Animation& animation, int boneCount);

/// An animation set, for "anims/NAME.bin".
Bytes WriteAnimationSet(const Rig& rig);

}  // namespace disc
