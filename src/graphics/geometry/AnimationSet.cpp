/*
 * Reads a skeleton and its animations into arrays on the second heap, and finds animations by
 * index or name. Read goes through the bones first, because each animation's track count is
 * checked against them. Failures are collected in the reader and checked through Ok, so a set
 * whose Read returned false may be partly filled.
 */
#include "graphics/geometry/AnimationSet.h"

#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ReadFields.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

constexpr int32_t kNameSlots = 512;
constexpr size_t kSkeletonOffset = 0x10;
constexpr size_t kBoneSize = 208;
constexpr size_t kAnimationHeaderSize = 0x30;
constexpr size_t kTrackHeaderSize = 0x10;
constexpr size_t kPosKeySize = 32;
constexpr size_t kRotKeySize = 16;

template <class T>
bool Allocate(ByteReader& in, HeapArray<T>& items, size_t count)
{
    return AllocateRecords(in, items, g_App->secondHeap, count);
}

void ReadTrack(ByteReader& in, SAnimTrack& track)
{
    const size_t positionCount = in.Count(kPosKeySize);
    // Capped further down by the bytes left in the animation's slice: 40 stated keys with 320
    // bytes left become 20.
    const size_t statedRotations = in.U32();
    in.Skip(8);

    Allocate(in, track.positions, positionCount);
    for (SPosKey& key : track.positions) {
        key.position = ReadVector3(in);
        in.Skip(4);
        key.frame = in.I32();
        in.Skip(12);
    }

    // The last track may state more keys than its animation has room for. Those are not keys.
    Allocate(in, track.rotations, std::min(statedRotations, in.Remaining() / kRotKeySize));
    for (SRotKey& key : track.rotations) {
        key = {.x = in.I16(), .y = in.I16(), .z = in.I16(), .w = in.I16(), .frame = in.I32()};
        // Eight bytes of components, four of frame and these four make up the 16 of kRotKeySize.
        in.Skip(4);
    }
    in.Require(!track.positions.empty() && !track.rotations.empty(), "a track lacks keys");
}

void ReadAnimation(ByteReader& file, size_t boneCount, SAnimData& animation)
{
    String::Copy(animation.name, file.FixedString(sizeof animation.name));
    const size_t start = file.Position();
    // The size counts from its own field, so the slice begins there, and no track can read into
    // the next animation.
    ByteReader in = file.Slice(start, file.U32());

    in.Skip(4);
    const size_t trackCount = in.Count(kTrackHeaderSize);
    animation.lastFrame = in.I32();
    in.Skip(4);
    // More tracks than bones are accepted, but each bone needs one.
    in.Require(trackCount >= boneCount, "an animation has fewer tracks than there are bones");

    Allocate(in, animation.tracks, trackCount);
    for (SAnimTrack& track : animation.tracks)
        ReadTrack(in, track);

    // The slice keeps its own error, which has to be handed to the file's reader. The seek then
    // passes any bytes left unread.
    if (file.Require(in.Ok(), in.Error()))
        file.Seek(start + in.Size());
}

}  // namespace

AnimationSet::AnimationSet(std::string_view name) : m_names(kNameSlots)
{
    String::Copy(m_name, name);
}

bool AnimationSet::Read(ByteReader& in)
{
    // The count is taken from where the reader stands now, before ReadSkeleton moves it.
    const int32_t count = in.Count(kAnimationHeaderSize);
    if (!ReadSkeleton(in) || !Allocate(in, m_animations, count))
        return false;

    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        SAnimData& animation = m_animations[i];
        ReadAnimation(in, m_bones.size(), animation);
        // An animation without a name can be reached by index only.
        if (animation.name[0] != '\0')
            in.Require(m_names.Insert(animation.name, i), "there are more animations than a set can name");
    }
    return in.Ok();
}

bool AnimationSet::ReadSkeleton(ByteReader& in)
{
    in.Seek(kSkeletonOffset);
    // The size counts from the skeleton's offset: a size of 0x200 ends at 0x210.
    const size_t end = kSkeletonOffset + in.U32();
    const int32_t count = in.Count(kBoneSize);
    in.Skip(8);
    if (!Allocate(in, m_bones, count))
        return false;

    for (int32_t i = 0; i < count; ++i) {
        SBone& bone = m_bones[i];
        bone.parent = in.I32();
        String::Copy(bone.name, in.FixedString(sizeof bone.name));
        bone.rest = ReadMatrix(in);
        bone.model = ReadMatrix(in);
        bone.inverseBind = ReadMatrix(in);
        // A root has the parent -1. With parents always first, one pass in index order meets each
        // parent before its children.
        in.Require(bone.parent >= -1 && bone.parent < i, "a bone comes before its parent");
    }
    in.Require(in.Position() <= end, "the bones overrun the skeleton");
    in.Seek(end);
    return in.Ok();
}

const SAnimData* AnimationSet::GetAnimationByIndex(int32_t index) const
{
    return index >= 0 && index < GetAnimationCount() ? &m_animations[index] : nullptr;
}

const SAnimData* AnimationSet::GetAnimationByName(std::string_view name, int32_t* index) const
{
    const int32_t found = m_names.Lookup(name);
    if (index)
        *index = found;
    // An index out of range becomes null here, so the lookup's result needs no check of its own.
    return GetAnimationByIndex(found);
}
