#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/services/animation/ISkeleton.h"

#include <array>
#include <optional>

class GScript;

// The bits of IAnimLink::flags.
inline constexpr uint32_t kAnimLoop = 0x1;
inline constexpr uint32_t kAnimPaused = 0x2;
inline constexpr uint32_t kAnimReverse = 0x4;
inline constexpr uint32_t kAnimStarted = 0x10;  ///< From its start until its tags are first looked at.
inline constexpr uint32_t kAnimNoRootY = 0x20;
inline constexpr uint32_t kAnimNoRootX = 0x40;
inline constexpr uint32_t kAnimNoRootZ = 0x80;
inline constexpr uint32_t kAnimHalfTurnY = 0x100;
inline constexpr uint32_t kAnimHalfTurnX = 0x200;

/// A script that runs when an animation reaches a frame, and at every update for `frameCount` frames from there.
struct SAnimTag {
    int32_t startFrame = 0;
    int32_t frameCount = 0;
    GScript* script = nullptr;
};

/// The tags of one animation.
struct SAnimTagList {
    char name[32] = {};
    HeapArray<SAnimTag> tags;  ///< By start frame.
};

/// An animation of one of an object's libraries, or a track of the stream. The default is none at all.
struct IAnimId {
    static constexpr IAnimId OfTrack(int32_t track) { return {.set = track, .index = -1}; }

    bool IsStreamed() const { return index < 0; }
    friend bool operator==(const IAnimId&, const IAnimId&) = default;

    int32_t set = -1;  ///< The library's slot, or the track.
    int32_t index = -1;
};

/// An animation that is playing. Times are in frames.
struct IAnimLink {
    IAnimId animation;
    int32_t maskBone = ISkeleton::kNoBone;  ///< If there is one, the link moves only it and its descendants.
    float time = 0.0f;
    float previousTime = 0.0f;
    float frameRate = 0.0f;  ///< The speed that was asked for, without the object's factor.
    float speed = 0.0f;      ///< Frames a second.
    float fadeOut = 0.0f;    ///< The fraction of its length, at the end, over which its weight falls to 0.
    float weight = 0.0f;
    uint32_t flags = 0;
    const SAnimTagList* tags = nullptr;
    std::optional<Vector3> lastRootPosition;  ///< The first pose sets it on the ground; root motion then moves it.
};

using IAnimLayer = CFixedList_Static<IAnimLink, 8>;

/// An object's links. Later layers, and later links of a layer, are blended over earlier ones.
using IAnimLayers = std::array<IAnimLayer, 3>;
