#pragma once

#include "disc/formats/geometry/AnimationSetWriter.h"

namespace disc {

/// What one object does in a cut-scene.
struct StreamTrack {
    std::string object;  ///< It needs a Skeletal set with a library, which gives it its skeleton.
    int boneCount = 0;
    Animation animation;  ///< Its name is not stored.
};

/// An animation stream of up to eight tracks, for any name in "anims". Positions are rounded to 16 bits of each track's
/// range. Throws if that many frames do not fit in a packet.
Bytes WriteAnimationStream(const std::vector<StreamTrack>& tracks, int framesPerPacket = 30);

}  // namespace disc
