#pragma once

#include "disc/formats/scene/Value.h"

#include <utility>
#include <vector>

namespace disc::scene {

/// In the place of Keyframe::hold: the value stays until the next key instead of blending into it.
constexpr bool kHold = true;

struct Keyframe {
    int32_t frame;
    Value value;  ///< a float, an integer, a bool or an enumerator
    bool hold = false;
};

/// How a sequence moves one attribute: Track(My("ty"), {{0, 0.0f}, {15, 2.0f}, {30, 0.0f}}).Eased()
/// Playback starts at frame 1.
struct Track {
    enum class Blend : uint32_t { Linear, Eased, Cubic };

    Track(Attribute target, std::vector<Keyframe> keys) : target(std::move(target)), keys(std::move(keys)) {}

    Track Eased() && { return std::move(*this).With(Blend::Eased); }
    Track Cubic() && { return std::move(*this).With(Blend::Cubic); }
    Track With(Blend way) &&
    {
        blend = way;
        return std::move(*this);
    }

    /// Leaves the attribute alone before this frame.
    Track From(int32_t frame) &&
    {
        startFrame = frame;
        return std::move(*this);
    }

    Attribute target;
    std::vector<Keyframe> keys;
    Blend blend = Blend::Linear;
    int32_t startFrame = 0;
};

}  // namespace disc::scene
