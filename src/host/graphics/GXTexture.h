#pragma once

// Textures. Texels are stored in tiles of 32 bytes (64 for RGBA8): rows of tiles from the top, each from the left, and
// within a tile likewise. Values of 16 bits are big-endian, and of two texels in a byte the left one is the high half.
//
// The host decodes a texture when it is loaded and keeps the result. It looks at the texels again after the object was
// initialised anew, or their memory was flushed from the data cache.

#include <cstdint>

enum class GXTexFormat : uint8_t {
    I4 = 0,      ///< 8 x 8 tiles. An intensity is also the alpha.
    I8 = 1,      ///< 8 x 4.
    IA4 = 2,     ///< 8 x 4; alpha is the high half.
    IA8 = 3,     ///< 4 x 4; alpha, then intensity.
    RGB565 = 4,  ///< 4 x 4.
    RGBA8 = 6,   ///< 4 x 4: sixteen (alpha, red) pairs, then sixteen (green, blue).
    Index8 = 9,  ///< 8 x 4, through a palette.
    /// 8 x 8, as four blocks of 4 x 4: two RGB565 colours, then a byte a row with the left texel's choice on top.
    /// Choices 2 and 3 lie 3/8 and 5/8 of the way from the first colour to the second when the first is the greater
    /// number; otherwise both lie half way and 3 is transparent.
    CMPR = 14,
    CopyAlpha8 = 0x27,  ///< For GXSetTexCopyDst only: the frame's alpha, to be read as I8.
};

/// RGB5A3 is 1:5:5:5 and opaque when its top bit is set, else 0:3:4:4:4 with the alpha first.
enum class GXTlutFormat : uint8_t { RGB565 = 1, RGB5A3 = 2 };
enum class GXWrapMode : uint8_t { Clamp = 0, Repeat = 1, Mirror = 2 };
enum class GXTexFilter : uint8_t { Nearest = 0, Linear = 1 };

struct GXTexObj {
    const void* texels = nullptr;
    uint64_t serial = 0;  ///< Tells a newly initialised object from those that used the same memory before it.
    uint16_t width = 0;
    uint16_t height = 0;
    GXTexFormat format = GXTexFormat::RGBA8;
    GXWrapMode wrapS = GXWrapMode::Clamp;
    GXWrapMode wrapT = GXWrapMode::Clamp;
    GXTexFilter minFilter = GXTexFilter::Linear;
    GXTexFilter magFilter = GXTexFilter::Linear;
    bool mipmapped = false;
    float minLod = 0.0f;
    float maxLod = 0.0f;
};

struct GXTlutObj {
    const void* entries = nullptr;
    GXTlutFormat format = GXTlutFormat::RGB565;
    uint16_t count = 0;
};

/// The bytes of an image in whole tiles; with `mipmapped`, of its first `levels` levels.
uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, GXTexFormat format, bool mipmapped = false,
                            uint8_t levels = 1);

/// Both reset the filters to linear and the levels to level 0 alone: a mipmapped texture says with
/// GXInitTexObjMaxLOD, afterwards, how many more levels follow the first in memory.
void GXInitTexObj(GXTexObj* object, const void* texels, uint16_t width, uint16_t height, GXTexFormat format,
                  GXWrapMode wrapS, GXWrapMode wrapT, bool mipmapped);
void GXInitTexObjCI(GXTexObj* object, const void* texels, uint16_t width, uint16_t height, GXWrapMode wrapS,
                    GXWrapMode wrapT, bool mipmapped);

void GXInitTexObjData(GXTexObj* object, const void* texels);
void GXInitTexObjWrapMode(GXTexObj* object, GXWrapMode wrapS, GXWrapMode wrapT);
void GXInitTexObjLOD(GXTexObj* object, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod);
void GXInitTexObjMinLOD(GXTexObj* object, float lod);
void GXInitTexObjMaxLOD(GXTexObj* object, float lod);

void GXInitTlutObj(GXTlutObj* object, const void* entries, GXTlutFormat format, uint16_t count);

/// Copies a palette into the one palette slot, for the indexed textures that are loaded after it. Entries beyond its
/// count read as zero.
void GXLoadTlut(const GXTlutObj* object);

/// Reads the texture for one of the maps 0 to 7. An object without texels reads as opaque white.
void GXLoadTexObj(const GXTexObj* object, int map);

/// Does nothing: the host learns of changed texels as told above.
inline void GXInvalidateTexAll() {}
