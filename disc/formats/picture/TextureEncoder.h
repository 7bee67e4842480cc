#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/picture/Image.h"
#include "graphics/texture/Texture.h"

#include <string>

namespace disc {

enum class TexelFormat {
    RGBA8,
    RGB565,
    Compressed,  ///< Four bits a texel, with an alpha that is all or nothing.
    IA4,
    IA8,
    IndexedRGB565,  ///< The two indexed formats throw when more than 256 colours are left at their precision.
    IndexedRGB5A3,
};

/// A texture as a file stores it.
struct EncodedTexture {
    std::string name;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    TextureClass textureClass = TextureClass::Opaque;
    std::vector<Bytes> levels;
    Bytes palette;  ///< Empty unless the texels are indices.
};

/// An image with any transparency gets a class with alpha, and what is drawn with it is then sorted by depth.
EncodedTexture EncodeTexture(std::string name, const Image& image, TexelFormat format = TexelFormat::RGBA8,
                             int mipLevels = 1);

}  // namespace disc
