#pragma once

#include "platform/util/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <span>

class ByteReader;
class FileReader;
class ISkeleton;
class PoseBlender;
struct IAnimLink;
struct SBoneFrame;
struct Quaternion;
struct ZR_FP;

/// Plays a cut-scene from the disc: a file of up to eight tracks, each for the skeleton of one named object, whose keys
/// come in packets that span some frames each.
///
/// Packets are read ahead into a ring. All tracks play from the same packet, and the first whose time passes its keys
/// moves them all on. When a packet cannot be read, or is damaged, the stream ends before it and its last keys hold.
class AnimationStream {
public:
    static constexpr int32_t kMaxTracks = 8;
    static constexpr int32_t kRingSize = 16;
    static constexpr size_t kMaxPacketSize = 65536;

    /// Stops the stream that is playing, opens a file of "DATA_WII/ANIMS" and starts each track on its object.
    bool StartStream(const char* name);
    /// Also takes the streamed links from every object.
    void StopStream();

    /// A pause stops the links' time. Reading goes on until the ring is full.
    void Pause() { m_paused = IsOpen(); }
    void Resume();

    /// Once a frame: reads on when more than half of a ring that was full has been played.
    void Update();

    bool IsOpen() const { return m_file != nullptr; }
    bool IsPaused() const { return m_paused; }
    /// How many buffers hold a packet or are being read into.
    int32_t GetBuffersInUse() const { return m_received + (m_reading ? 1 : 0) - m_oldest; }
    /// 0 for a track that the stream does not have.
    int32_t GetFrameCount(int32_t track) const { return HasTrack(track) ? m_tracks[track].frameCount : 0; }

    /// Poses the bones from the link's track. Waits for the disc if the link has outrun it.
    void Sample(PoseBlender& pose);

private:
    struct STrack {
        Vector3 offset;
        float scale;
        int32_t frameCount;
        int32_t boneCount;
        char objectName[37];
    };

    struct SAnim_Packet {
        alignas(32) uint8_t data[kMaxPacketSize];     ///< The drive writes straight into it.
        std::span<const uint8_t> tracks[kMaxTracks];  ///< The bone blocks of each.
    };

    static void AnimationStream_Callback(void* stream);

    bool HasTrack(int32_t track) const { return track >= 0 && track < m_trackCount; }
    SAnim_Packet& Packet(int32_t number) { return m_ring[number % kRingSize]; }

    bool ReadHeader(FileReader& file);
    void StartTracks() const;

    /// Finishes the packet in flight, whose read has to be over, and starts on the next if there is room.
    void _ReadPacket();
    void FinishPacket();
    void BeginPacket();
    bool IndexPacket(ByteReader& in, SAnim_Packet& packet) const;
    void Fail(const char* reason);

    /// False if the stream ends before that packet.
    bool WaitForPacket(int32_t number);
    bool Advance();
    Vector3 SamplePosition(int32_t track, int32_t bone, float time);
    Quaternion SampleRotation(int32_t track, int32_t bone, float time);

    ZR_FP* m_file = nullptr;
    int32_t m_trackCount = 0;
    STrack m_tracks[kMaxTracks] = {};

    bool m_paused = false;
    bool m_reading = false;  ///< Packet `m_received` is in flight.
    bool m_ended = false;    ///< No more packets will come.
    uint32_t m_nextSize = 0;

    // Packets are numbered from the start of the file.
    int32_t m_oldest = 0;  ///< The first that still has its buffer: the current one, or the one before.
    int32_t m_current = 0;
    int32_t m_received = 0;
    SAnim_Packet m_ring[kRingSize] = {};
};

extern AnimationStream g_animStream;

/// Poses the frames of a skeleton from the track of a stream link. The `first` link of an update replaces the pose.
void UpdateSkeleton_Helper(AnimationStream& stream, const ISkeleton& skeleton, std::span<SBoneFrame> frames,
                           IAnimLink& link, bool first, Vector3* rootDelta);
