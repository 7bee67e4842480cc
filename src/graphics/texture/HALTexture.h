#pragma once

#include "graphics/texture/Texture.h"
#include "host/graphics/GXTexture.h"
#include "platform/core/HeapArray.h"

#include <optional>

class FileData;
struct TextureBlocks;
struct TextureEntry;

/// The console's side of one picture of a texture. A picture in a format that the hardware lacks draws opaque white.
class HALTexture {
public:
    /// The size of a mip level, in texels.
    struct _MIPInfo {
        uint16_t width = 0;
        uint16_t height = 0;
    };

    explicit HALTexture(TextureImage& image) : m_image(image) {}

    /// Sets up a texture that is made at run time. A picture without texels is given `size` bytes of zeros, unless
    /// `keepData` says that SetTextureBuffer will bring them.
    void Create(_TEXTURE_TARGET target, uint32_t size, bool keepData);

    /// Sets up a texture of a file. False when its texels or its palette are not in the file's blocks.
    bool CreateFromFile(const TextureEntry& entry, const TextureBlocks& blocks);

    /// Makes this the texture of a texture map, and its palette the current one.
    void Load(int map, GXWrapMode wrap);

    GXTexObj* GetTexture() { return &m_object; }

    /// Cube maps are not made on this console: it builds nothing.
    static bool CreateCube() { return false; }

    /// A level's texels and size, as the hardware reads them. Neither is owned.
    void SetTexture(int level, uint8_t* texels) { m_levels[level].texels = texels; }
    void SetMIPWH(int level, uint16_t width, uint16_t height) { m_levels[level].size = {width, height}; }

    /// Draws from the caller's texels from now on, and frees any of its own. Copies into the texture do not reach
    /// the caller's texels.
    void SetTextureBuffer(void* texels);

    /// See Texture::CopyDataToTexture. Formats other than RGBA8 and RGB565 are left as they are. A copy is refused
    /// while another is under way.
    bool CopyDataToTexture(const void* data, int level, int width, int height, int bitsPerPixel);

    void SetMinMaxMipLevel(uint8_t min, uint8_t max);

private:
    struct Level {
        _MIPInfo size;
        uint8_t* texels = nullptr;
    };

    bool FindLevels(const TextureEntry& entry, const FileData& pixels, GXTexFormat format);
    bool FindPalette(const TextureEntry& entry, const FileData& palettes);
    void InitObjects(GXTexFormat format);

    bool m_locked = false;  ///< While a copy has the level's texels apart.
    TextureImage& m_image;
    std::array<Level, kMaxMipLevels> m_levels;
    int m_levelCount = 1;
    HeapArray<uint8_t> m_ownTexels;
    GXTexObj m_object;
    std::optional<GXTexFormat> m_format;  ///< The object's, once it has been given one.
    GXTlutObj m_palette;
};

/// Convert the tile of 4 x 4 texels whose top left texel is (x, y) of a level between the hardware's layout and rows
/// of texels that span the level, top row first. Only the texels inside the level are touched. An RGBA8 tile holds the
/// (alpha, red) pairs of its texels, then the (green, blue), and a row texel the bytes alpha, red, green, blue; an
/// RGB565 tile and row texel alike hold the same big-endian word.
void UnpackTileRGBA8(HALTexture::_MIPInfo levelSize, uint8_t* linear, int x, int y, const uint8_t* tile);
void PackTileRGBA8(HALTexture::_MIPInfo levelSize, const uint8_t* linear, int x, int y, uint8_t* tile);
void UnpackTileRGB565(HALTexture::_MIPInfo levelSize, uint8_t* linear, int x, int y, const uint8_t* tile);
void PackTileRGB565(HALTexture::_MIPInfo levelSize, const uint8_t* linear, int x, int y, uint8_t* tile);
