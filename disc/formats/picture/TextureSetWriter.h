#pragma once

#include "disc/formats/picture/TextureEncoder.h"

namespace disc {

/// A texture set, for "textures/NAME.tex":
///
///     WriteTextureSet({EncodeTexture("floor", floor), EncodeTexture("sky", sky, TexelFormat::RGB565)})
Bytes WriteTextureSet(const std::vector<EncodedTexture>& textures);

/// Writes the entry that describes a texture, and appends its data to the file's two blocks.
void WriteTextureEntry(const EncodedTexture& texture, ByteWriter& entries, ByteWriter& pixels, ByteWriter& palettes);

}  // namespace disc
