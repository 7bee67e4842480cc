#pragma once

#include "graphics/texture/Texture.h"
#include "platform/storage/FileReader.h"

class ByteReader;

/// A file's description of one texture. Texture sets and fonts store it alike.
struct TextureEntry {
    static constexpr size_t kSize = 148;

    /// Fails the reader when the entry makes no sense. The name is a view of the reader's bytes.
    static TextureEntry Read(ByteReader& in);

    std::string_view name;
    TextureImage image;
    std::array<uint32_t, kMaxMipLevels> levelOffsets{};  ///< Within the pixel block.
    uint32_t paletteOffset = 0;                          ///< Within the palette block.
    _TEXTURE_TARGET target = _TEXTURE_TARGET::Plain;
};

/// The texels and palettes of a file, which its textures point into.
struct TextureBlocks {
    /// Reads both into the second heap from where the file's last read ended, at any offset; in the file the palettes
    /// follow the pixels. A failure has been reported.
    bool ReadOn(FileReader& file, uint32_t pixelSize, uint32_t paletteSize);

    /// The texture of an entry that came from `in`. Null when that reader has failed, which it does here if the
    /// texture's data is not in the blocks.
    std::unique_ptr<Texture> CreateTexture(const TextureEntry& entry, ByteReader& in) const;

    /// A texture described by its entry, without a back end, or null when the reader that it came from has failed.
    static std::unique_ptr<Texture> DescribeTexture(const TextureEntry& entry, const ByteReader& in);

    /// Gives the texture of an entry that came from `in` its back end over these blocks. False when that reader has
    /// failed, which it does here if the texture's data is not in the blocks.
    bool CreateBackEnd(Texture& texture, const TextureEntry& entry, ByteReader& in) const;

    FileData pixels;
    FileData palettes;
};
