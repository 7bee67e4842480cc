/*
 * Streams cut-scene animation from the disc through a chain of reads. StartStream reads the
 * header, begins packet 0 and starts each track on its object. Each finished read is then indexed
 * by _ReadPacket, which begins the next one until the ring is full or the stream has ended. Sample
 * decodes keys straight from the packets' bytes and moves m_current on when a time lies past them,
 * which frees buffers for Update to fill again. m_received grows only once a packet has been
 * checked, so sampling can rely on its layout.
 */
#include "engine/services/animation/AnimationStream.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/services/animation/PoseBlender.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/ByteReader.h"
#include "platform/util/ReadFields.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

constinit AnimationStream g_animStream;

namespace {

constexpr uint32_t kHeaderSize = 64;
constexpr uint32_t kTrackRecordSize = 64;
constexpr size_t kObjectNameSize = 36;
constexpr size_t kKeySize = 16;
constexpr size_t kWordSize = 4;

/// A bone's positions or its rotations in one packet. Both are stored like rotations; a position has no w.
class Keys {
public:
    explicit Keys(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t Count() const { return m_bytes.size() / kKeySize; }

    SRotKey operator[](size_t index) const
    {
        // Twelve of a key's sixteen bytes are read: four 16-bit values and the frame. The last
        // four are passed over.
        ByteReader in(m_bytes.subspan(index * kKeySize, kKeySize));
        return {.x = in.I16(), .y = in.I16(), .z = in.I16(), .w = in.I16(), .frame = in.I32()};
    }

    SKeySpan Find(float time) const
    {
        SKeySpan span = FindKeys(Count(), time, [this](size_t key) { return (*this)[key].frame; });
        span.pastEnd &= Count() > 1;  // A single key stands for the whole packet, however long that is.
        return span;
    }

private:
    std::span<const uint8_t> m_bytes;
};

struct BoneBlock {
    Keys positions;
    Keys rotations;
};

BoneBlock ReadBoneBlock(ByteReader& in)
{
    // Both counts come before both arrays: 2 positions and 3 rotations are followed by 32 and then
    // 48 bytes of keys. Neither may be 0, as sampling needs at least one key of each.
    const size_t positions = in.Count(kKeySize);
    const size_t rotations = in.Count(kKeySize);
    in.Require(positions > 0 && rotations > 0, "a bone lacks keys");
    return {Keys(in.Bytes(positions * kKeySize)), Keys(in.Bytes(rotations * kKeySize))};
}

BoneBlock FindBoneBlock(std::span<const uint8_t> trackBlock, int32_t bone)
{
    // Blocks differ in length, so bone 3 is reached by reading past bones 0 to 2.
    ByteReader in(trackBlock);
    for (; bone > 0; --bone)
        ReadBoneBlock(in);
    return ReadBoneBlock(in);
}

}  // namespace

bool AnimationStream::StartStream(const char* name)
{
    // This has to come first: ReadHeader writes into the ring's first buffer, which the old stream
    // may still be using.
    StopStream();
    FileReader file(kDiscDevice, "DATA_WII/ANIMS", name);
    if (!file || !ReadHeader(file)) {
        // ReadHeader may have stored a count before it failed, and HasTrack would go by it.
        m_trackCount = 0;
        return false;
    }

    // The stream owns the handle from here on, and StopStream closes it.
    m_file = file.Release();
    m_file->poll = true;
    g_App->fileIO->SetCompletionCallback(m_file, AnimationStream_Callback, this);
    _ReadPacket();
    StartTracks();
    return true;
}

bool AnimationStream::ReadHeader(FileReader& file)
{
    uint8_t* const buffer = m_ring[0].data;
    if (!file.ReadAt(0, buffer, kHeaderSize))
        return false;

    ByteReader header(buffer, kHeaderSize);
    m_trackCount = header.I32();
    m_nextSize = header.U32();
    // The count is checked before it sizes the next read and the span over m_tracks. Eight tracks
    // take 512 bytes, which fit the buffer.
    header.Require(m_trackCount >= 0 && m_trackCount <= kMaxTracks, "it has more than eight tracks");
    // An archive lends its handles only for the length of one read.
    if (!header.Require(!file.IsMember(), "a stream cannot be played from an archive")) {
        ReportBadFile(file.Name(), header.Error());
        return false;
    }

    const uint32_t size = m_trackCount * kTrackRecordSize;
    if (!file.ReadAt(kHeaderSize, buffer, size))
        return false;
    ByteReader in(buffer, size);
    for (STrack& track : std::span(m_tracks, m_trackCount)) {
        track.offset = ReadVector3(in);
        track.scale = in.F32();
        in.Skip(kWordSize);
        track.frameCount = in.I32();
        track.boneCount = in.I32();
        String::Copy(track.objectName, in.FixedString(kObjectNameSize));
    }
    return true;
}

void AnimationStream::StartTracks() const
{
    for (int32_t track = 0; track < m_trackCount; ++track) {
        // The first scope with a skeletal object of that name gets the track. If none has one, the
        // track is started on nothing.
        for (const GSceneRoot* root : g_scopes) {
            if (GFn_Skeletal skeletal{root->GetObj(m_tracks[track].objectName)}) {
                skeletal.ChangeAnim_Stream(track);
                break;
            }
        }
    }
}

void AnimationStream::StopStream()
{
    if (!IsOpen())
        return;
    for (auto& pool : g_skeletal) {
        for (const GSkeletal& skeletal : pool)
            GFn_Skeletal(skeletal.owner).ClearStreamingAnims();
    }

    g_App->fileIO->Close(std::exchange(m_file, nullptr));
    m_paused = m_reading = m_ended = false;
    m_trackCount = m_oldest = m_current = m_received = 0;
}

void AnimationStream::Resume()
{
    // Reads go on during a pause, so one may still be in flight. A new one is begun only if the
    // chain has stopped.
    if (std::exchange(m_paused, false) && !m_reading)
        _ReadPacket();
}

void AnimationStream::Update()
{
    // With 16 buffers, reading starts again once 7 or fewer are in use. A read in flight must be
    // left alone, as _ReadPacket would take it for finished.
    if (IsOpen() && !m_paused && !m_reading && GetBuffersInUse() < kRingSize / 2)
        _ReadPacket();
}

// Reading

void AnimationStream::AnimationStream_Callback(void* stream)
{
    static_cast<AnimationStream*>(stream)->_ReadPacket();
}

void AnimationStream::_ReadPacket()
{
    m_file->done = false;
    // The flag is cleared before the packet is counted, so that GetBuffersInUse does not count it
    // twice.
    if (std::exchange(m_reading, false))
        FinishPacket();
    if (!m_ended && GetBuffersInUse() < kRingSize)
        BeginPacket();
}

void AnimationStream::BeginPacket()
{
    if (m_nextSize == 0 || m_nextSize > kMaxPacketSize || m_nextSize % kWordSize != 0)
        Fail("a packet has an impossible size");
    else if (m_nextSize > m_file->size - m_file->position)
        Fail("is cut short");
    else if (g_App->fileIO->Read(m_file, Packet(m_received).data, static_cast<int32_t>(m_nextSize)) <= 0)
        Fail("could not be read");
    else
        m_reading = true;
}

void AnimationStream::FinishPacket()
{
    if (m_file->Failed())
        return Fail("could not be read");

    SAnim_Packet& packet = Packet(m_received);
    ByteReader in(packet.data, m_nextSize);
    // A packet begins with the size of the one after it, and 0 marks the last. The reader above
    // needs this packet's own size, so it is made before m_nextSize is overwritten.
    m_nextSize = in.U32();
    if (!IndexPacket(in, packet))
        return Fail(in.Error());
    ++m_received;
    m_ended = m_nextSize == 0;
}

bool AnimationStream::IndexPacket(ByteReader& in, SAnim_Packet& packet) const
{
    for (int32_t track = 0; track < m_trackCount; ++track) {
        const size_t size = in.U32();
        if (!in.Require(size >= kWordSize, "a track's block has an impossible size"))
            break;
        // The size includes its own four bytes: a block of 100 leaves 96 for the bones.
        packet.tracks[track] = in.Bytes(size - kWordSize);

        ByteReader bones(packet.tracks[track]);
        // Each bone is read once here just for its checks, so that FindBoneBlock can later walk
        // the same bytes without testing for errors.
        for (int32_t bone = 0; bone < m_tracks[track].boneCount && bones.Ok(); ++bone)
            ReadBoneBlock(bones);
        in.Require(bones.Ok(), bones.Error());
    }
    return in.Ok();
}

void AnimationStream::Fail(const char* reason)
{
    ReportBadFile(m_file->name, reason);
    m_ended = true;
}

// Playing

bool AnimationStream::WaitForPacket(int32_t number)
{
    // If nothing is in flight, the first turn begins a read, and the next waits for it and
    // finishes it.
    while (m_received <= number && !m_ended) {
        if (m_reading)
            g_App->fileIO->WaitForAsyncIOCompletion(m_file);
        _ReadPacket();
    }
    return m_received > number;
}

bool AnimationStream::Advance()
{
    // Only packets before the current one give up their buffers. If no further packet comes, the
    // samplers still interpolate from the current one.
    m_oldest = m_current;
    if (!WaitForPacket(m_current + 1))
        return false;
    ++m_current;
    return true;
}

void AnimationStream::Sample(PoseBlender& pose)
{
    const int32_t track = pose.Link().animation.set;
    const float time = pose.Link().time;
    // If the track is unknown or no packet ever arrived, the count is 0 and every bone is reset. A
    // track of 20 bones on a skeleton of 25 resets bones 20 to 24.
    const int32_t trackBones = HasTrack(track) && WaitForPacket(m_current) ? m_tracks[track].boneCount : 0;

    for (int32_t bone = 0; bone < pose.BoneCount(); ++bone) {
        if (bone >= trackBones)
            pose.Reset(bone);
        else if (pose.Moves(bone))
            pose.Blend(bone, {SamplePosition(track, bone, time), SampleRotation(track, bone, time)});
        else
            pose.Skip(bone);
    }
}

void UpdateSkeleton_Helper(AnimationStream& stream, const ISkeleton& skeleton, std::span<SBoneFrame> frames,
                           IAnimLink& link, bool first, Vector3* rootDelta)
{
    PoseBlender pose(skeleton, frames, link, first, rootDelta);
    stream.Sample(pose);
}

Vector3 AnimationStream::SamplePosition(int32_t track, int32_t bone, float time)
{
    const auto decode = [&record = m_tracks[track]](const SRotKey& key) {
        // With a scale of 2 and an offset of 5, a stored value of kUnit decodes to 7.
        return Vector3(key.x / SRotKey::kUnit, key.y / SRotKey::kUnit, key.z / SRotKey::kUnit) * record.scale +
               record.offset;
    };
    for (;;) {
        // The keys are fetched again on each turn, because Advance changes the current packet. A
        // late time may pass over several packets; at the stream's end the last span is used.
        const Keys keys = FindBoneBlock(Packet(m_current).tracks[track], bone).positions;
        const SKeySpan span = keys.Find(time);
        if (!span.pastEnd || !Advance())
            return Interpolate(decode(keys[span.previous]), decode(keys[span.next]), span.fraction);
    }
}

Quaternion AnimationStream::SampleRotation(int32_t track, int32_t bone, float time)
{
    for (;;) {
        // Rotations have key times of their own, so this search may move the stream on even where
        // the bone's position did not.
        const Keys keys = FindBoneBlock(Packet(m_current).tracks[track], bone).rotations;
        const SKeySpan span = keys.Find(time);
        if (!span.pastEnd || !Advance())
            return Interpolate(keys[span.previous], keys[span.next], span.fraction);
    }
}
