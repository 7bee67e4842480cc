#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/picture/Image.h"

namespace disc {

/// A single texture, for "textures/NAME.tga": plain, with 32 bits a pixel.
Bytes WriteTarga(const Image& image);

}  // namespace disc
