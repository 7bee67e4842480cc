#pragma once

// The console's movie decoder: one picture, or one frame's sound, at a time.

#include "host/audio/Sound.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

/// The planes of a picture, each tiled as an 8-bit intensity texture. U and V have half the width and height.
struct THPPlanes {
    uint8_t* y = nullptr;
    uint8_t* u = nullptr;
    uint8_t* v = nullptr;
};

/// The room that the picture decoder works in, in bytes, aligned to 32.
constexpr size_t kTHPWorkAreaSize = 4096;

/// Whether the picture library that the decoder stands on can start a decode here: it is there, of the version that
/// the decoder was built for, and has the memory that a decode begins with.
bool THPInit();

/// Decodes a baseline 4:2:0 JPEG image whose scan has no zero bytes stuffed into it, of any size. Each plane is made of
/// whole tiles of 8 x 4 texels (GXGetTexBufferSize for an 8-bit intensity texture of its size): what the picture
/// leaves of the last ones at the right and at the bottom holds whatever the image's last blocks give. The decoder
/// keeps its state for the picture in `work`, which one decode uses at a time. False if the image is damaged or has
/// another size, or the work area is too small.
bool THPVideoDecode(std::span<const uint8_t> image, uint32_t width, uint32_t height, const THPPlanes& planes,
                    std::span<uint8_t> work);

/// Decodes a block of ADPCM and answers its number of sample pairs; nothing if it is damaged or `out` is too short.
///
/// The block is big-endian: the bytes in a channel (0 for one channel that serves both sides), the number of samples,
/// 16 coefficients for each side, the two preceding samples of each side, and then the channels in turn.
std::optional<uint32_t> THPAudioDecode(std::span<host::StereoSample> out, std::span<const uint8_t> block);
