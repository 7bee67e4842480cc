/*
 * Cuts the animations of several objects into packets that each cover the same number of frames.
 * Every track is first completed for all its bones and measured, since its positions are stored as
 * 16-bit fractions of its reach. The keys of each packet are then picked out, with values
 * interpolated at its ends where there are none. Packet sizes form a chain, so a size is patched
 * into the header or the previous packet once its packet is complete.
 */
#include "disc/formats/geometry/AnimationStreamWriter.h"

#include "disc/formats/Require.h"

#include <algorithm>
#include <cmath>

namespace disc {
namespace {

constexpr size_t kMaxTracks = 8;
constexpr size_t kMaxPacketSize = 65536;
constexpr size_t kHeaderSize = 64;

/// A track with keys of both kinds for every bone, and how far its positions go along any axis.
struct FullTrack {
    std::vector<Track> bones;
    // Starting at 1 keeps the division by it valid for a track that never moves.
    float reach = 1.0f;
};

FullTrack Complete(const StreamTrack& track)
{
    FullTrack full{.bones = TracksByBone(track.animation, track.boneCount)};
    for (const Track& bone : full.bones) {
        for (const auto& [frame, p] : bone.positions)
            full.reach = std::max({full.reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    return full;
}

Vector3 Between(const Vector3& from, const Vector3& to, float t)
{
    return from + (to - from) * t;
}

/// Along the shorter arc, as the player would.
Quaternion Between(const Quaternion& from, const Quaternion& to, float t)
{
    const float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // Rounding can take the cosine of two equal rotations just above 1, where acos would give NaN.
    const float arc = std::acos(std::min(std::abs(cosine), 1.0f));
    // At an arc of 0 the quotient would be 0 / 0, so the share is its limit, the plain part.
    const auto share = [arc](float part) { return arc > 0.0f ? std::sin(part * arc) / std::sin(arc) : part; };
    const float a = share(1.0f - t);
    // A quaternion and its negative are the same rotation, so a negative cosine turns the sign of
    // the second share to go the shorter way.
    const float b = std::copysign(share(t), cosine);
    return {a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
}

// Before the first key and after the last, the nearest value holds. There must be at least one
// key, or the first return would read past the end.
template <class T>
T ValueAt(const std::map<int, T>& keys, int frame)
{
    const auto next = keys.lower_bound(frame);
    if (next == keys.begin())
        return next->second;
    const auto& [before, value] = *std::prev(next);
    if (next == keys.end())
        return value;
    return Between(value, next->second, static_cast<float>(frame - before) / static_cast<float>(next->first - before));
}

/// The player does not interpolate across packets, so each has keys of its own at both ends.
template <class T>
std::map<int, T> KeysWithin(const std::map<int, T>& keys, int first, int last)
{
    // A key at `first` is left out here and put back by ValueAt; one at `last` is kept, as emplace
    // does not overwrite. With keys at 0, 10 and 40, the packet from 30 to 60 gets 30, two thirds
    // of the way from 10 to 40, then 40 itself, and 60 with the value of 40.
    std::map<int, T> part(keys.upper_bound(first), keys.upper_bound(last));
    for (const int frame : {first, last})
        part.emplace(frame, ValueAt(keys, frame));
    return part;
}

void WriteKey(ByteWriter& out, int frame, std::initializer_list<float> components)
{
    // The clamp keeps a component that rounding took slightly past 1 within 16 bits.
    for (const float component : components)
        out.U16(std::lround(std::clamp(component, -1.0f, 1.0f) * INT16_MAX));
    out.U32(frame).Zeros(4);
}

void WriteTrackBlock(ByteWriter& out, const FullTrack& track, int first, int last)
{
    const size_t start = out.Size();
    out.Zeros(4);
    for (const Track& bone : track.bones) {
        const auto positions = KeysWithin(bone.positions, first, last);
        const auto rotations = KeysWithin(bone.rotations, first, last);
        out.U32(std::ssize(positions)).U32(std::ssize(rotations));
        for (const auto& [frame, position] : positions) {
            // The player's range for this track is its reach: 3 with a reach of 12 becomes 0.25,
            // stored as 8192.
            const Vector3 unit = position * (1.0f / track.reach);
            WriteKey(out, frame, {unit.x, unit.y, unit.z, 0.0f});
        }
        for (const auto& [frame, rotation] : rotations)
            WriteKey(out, frame, {rotation.x, rotation.y, rotation.z, rotation.w});
    }
    out.PatchU32(start, out.Size() - start);
}

}  // namespace

Bytes WriteAnimationStream(const std::vector<StreamTrack>& tracks, int framesPerPacket)
{
    Require(tracks.size() <= kMaxTracks && framesPerPacket >= 1,
            "a stream has at most eight tracks, and at least one frame in a packet");

    ByteWriter out;
    // The place right after the count, where the size of the first packet goes.
    size_t sizeField = out.U32(std::ssize(tracks)).Size();
    out.PadTo(kHeaderSize);

    std::vector<FullTrack> fullTracks;
    // At least 1, so that a stream whose animations all end at frame 0 still gets a packet.
    int length = 1;
    for (const StreamTrack& track : tracks) {
        const FullTrack& full = fullTracks.emplace_back(Complete(track));
        out.F32(0).F32(0).F32(0).F32(full.reach).Zeros(4);
        out.U32(track.animation.lastFrame).U32(track.boneCount).FixedString(track.object, 36);
        length = std::max(length, track.animation.lastFrame);
    }

    // Each packet begins with the size of the next.
    for (int first = 0; first < length; first += framesPerPacket) {
        // The last packet is not shortened: a length of 70 with 30 frames each gives packets from
        // 0, 30 and 60, the last reaching to 90.
        const size_t start = out.Size();
        out.Zeros(4);
        for (const FullTrack& track : fullTracks)
            WriteTrackBlock(out, track, first, first + framesPerPacket);
        Require(out.Size() - start <= kMaxPacketSize, "a stream's packet has too many keys: give it fewer frames");
        // The last packet's own field is never patched and stays 0.
        out.PatchU32(sizeField, out.Size() - start);
        sizeField = start;
    }
    return out.Data();
}

}  // namespace disc
