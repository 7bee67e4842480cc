/*
 * Lays out a rig as a little-endian animation set: the number of animations, the skeleton, then
 * each animation with a track for every bone in the order of the skeleton. Sizes are patched in
 * once the part they measure is written. TracksByBone fills the gaps in the sparse tracks, so the
 * writers need no case for a bone that does not move.
 */
#include "disc/formats/geometry/AnimationSetWriter.h"

#include "disc/formats/Require.h"
#include "disc/formats/WriteFields.h"
#include "platform/util/math/Math.h"

#include <cmath>

namespace disc {
namespace {

void WriteSkeleton(ByteWriter& out, const std::vector<Bone>& bones)
{
    const size_t start = out.Size();
    out.Zeros(4).U32(std::ssize(bones)).Zeros(8);
    for (const Bone& bone : bones) {
        out.U32(bone.parent).FixedString(bone.name, 12);
        for (const Matrix4& matrix : {bone.rest, Matrix4::MIDENTITY, bone.inverseBind})
            WriteMatrix(out, matrix);
    }
    // The size counts from its own field, these four bytes included.
    out.PatchU32(start, out.Size() - start);
}

void WriteTrack(ByteWriter& out, const Track& track)
{
    out.U32(std::ssize(track.positions)).U32(std::ssize(track.rotations)).Zeros(8);
    for (const auto& [frame, position] : track.positions)
        WriteVector3(out, position).Zeros(4).U32(frame).Zeros(12);
    for (const auto& [frame, rotation] : track.rotations) {
        // The components of a unit quaternion lie between -1 and 1, which become -32767 and 32767;
        // 0.5 becomes 16384.
        for (const float component : {rotation.x, rotation.y, rotation.z, rotation.w})
            out.U16(std::lround(component * INT16_MAX));
        out.U32(frame).Zeros(4);
    }
}

void WriteAnimation(ByteWriter& out, const Animation& animation, int boneCount)
{
    // Taken after the name, so the size patched in below leaves out the name's 32 bytes.
    const size_t body = out.FixedString(animation.name, 32).Size();
    out.Zeros(4).U32(boneCount).U32(animation.lastFrame).Zeros(4);
    for (const Track& track : TracksByBone(animation, boneCount))
        WriteTrack(out, track);
    out.PatchU32(body, out.Size() - body);
}

}  // namespace

int Rig::AddBone(std::string name, int parent, const Vector3& joint)
{
    // Bones are built without rotation, so this is the joint minus the parent's joint: (0, 3, 0)
    // on a parent at (0, 1, 0) gives (0, 2, 0). A parent that has not been added yet makes `at`
    // throw.
    const Vector3 offset = parent < 0 ? joint : bones.at(parent).inverseBind.TransformPoint(joint);
    bones.push_back({std::move(name), parent, Matrix4::Translation(offset), Matrix4::Translation(-joint)});
    return static_cast<int>(bones.size()) - 1;
}

Quaternion Turned(const Vector3& axis, float degrees)
{
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about z give about
    // 0.707 for both z and w.
    const float half = degrees * Math::m_Deg2Rad / 2;
    const Vector3 scaled = axis.Normalized() * std::sin(half);
    return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

std::vector<Track> TracksByBone(const Animation& animation, int boneCount)
{
    std::vector<Track> tracks(boneCount);
    for (const auto& [bone, track] : animation.tracks) {
        Require(bone >= 0 && bone < boneCount, "the animation " + animation.name + " moves a bone that does not exist");
        tracks[bone] = track;
    }
    for (Track& track : tracks) {
        // A single key at frame 0 that changes nothing stands in for a missing kind, so no map is
        // empty afterwards.
        if (track.positions.empty())
            track.positions[0] = Vector3::ZERO;
        if (track.rotations.empty())
            track.rotations[0] = Quaternion::IDENTITY;
    }
    return tracks;
}

Bytes WriteAnimationSet(const Rig& rig)
{
    ByteWriter out(std::endian::little);
    out.U32(std::ssize(rig.animations)).Zeros(12);
    WriteSkeleton(out, rig.bones);
    for (const Animation& animation : rig.animations)
        WriteAnimation(out, animation, static_cast<int>(rig.bones.size()));
    return out.Data();
}

}  // namespace disc
