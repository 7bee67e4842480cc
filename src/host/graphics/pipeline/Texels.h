#pragma once

#include "host/graphics/GXColor.h"
#include "host/graphics/GXTexture.h"

#include <array>
#include <span>

/// Between the console's tiled formats and plain rows of colours.
namespace host {

using Palette = std::array<GXColor, 256>;

Palette DecodePalette(const GXTlutObj& object);

/// The bytes of one level, in whole tiles.
uint32_t TiledSize(int width, int height, GXTexFormat format);

/// Fills `pixels`, which holds width x height colours, from one level.
void DecodeTexels(const uint8_t* texels, int width, int height, GXTexFormat format, const Palette& palette,
                  std::span<GXColor> pixels);

/// The reverse, for the formats that a copy can have: RGBA8 and CopyAlpha8.
void EncodeTexels(std::span<const GXColor> pixels, int width, int height, GXTexFormat format, uint8_t* texels);

}  // namespace host
