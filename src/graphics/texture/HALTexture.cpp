#include "graphics/texture/HALTexture.h"

#include "graphics/texture/TextureEntry.h"
#include "host/os/OSMemory.h"
#include "platform/core/ZRApp.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

constexpr uint32_t kPaletteEntries = 256;
constexpr uint32_t kPaletteEntrySize = 2;

using HardwareFormat = std::optional<GXTexFormat>;

bool IsDirectColor(const TextureImage& image)
{
    return image.textureClass == TextureClass::Opaque || image.textureClass == TextureClass::Alpha;
}

/// The pairs of class and format that mean the same wherever the texture comes from.
HardwareFormat CommonFormat(const TextureImage& image)
{
    const bool hasColor =
        image.textureClass >= TextureClass::Opaque && image.textureClass <= TextureClass::PaletteAlpha;
    if (image.palettised)
        return GXTexFormat::Index8;
    if (hasColor && image.format >= TextureFormat::Compressed && image.format <= TextureFormat::CompressedLast)
        return GXTexFormat::CMPR;
    if (image.textureClass == TextureClass::Alpha && image.format == TextureFormat::Alpha16)
        return GXTexFormat::CMPR;
    if (image.textureClass == TextureClass::Opaque && image.format == TextureFormat::RGB565)
        return GXTexFormat::RGB565;
    if (IsDirectColor(image) && image.format == TextureFormat::RGBA8)
        return GXTexFormat::RGBA8;
    return std::nullopt;
}

HardwareFormat IntensityFormat(const TextureImage& image, GXTexFormat narrow, GXTexFormat wide)
{
    if (image.format == TextureFormat::Intensity8)
        return narrow;
    if (image.format == TextureFormat::Intensity16)
        return wide;
    return std::nullopt;
}

HardwareFormat FileFormat(const TextureImage& image)
{
    const HardwareFormat format = CommonFormat(image);
    return format || !IsDirectColor(image) ? format : IntensityFormat(image, GXTexFormat::IA4, GXTexFormat::IA8);
}

HardwareFormat CreatedFormat(const TextureImage& image, _TEXTURE_TARGET target)
{
    switch (target) {
    case _TEXTURE_TARGET::Color:
    case _TEXTURE_TARGET::Render:
        return GXTexFormat::RGBA8;
    case _TEXTURE_TARGET::Alpha:
        return GXTexFormat::I8;
    case _TEXTURE_TARGET::Plain:
        if (image.textureClass == TextureClass::Intensity && !image.palettised)
            return IntensityFormat(image, GXTexFormat::I4, GXTexFormat::I8);
        return CommonFormat(image);
    }
    return std::nullopt;
}

bool Holds(const FileData& block, uint32_t offset, uint32_t size)
{
    return offset <= block.Size() && size <= block.Size() - offset;
}

constexpr int kTileSide = 4;
constexpr size_t kTilePlaneSize = kTileSide * kTileSide * 2;

/// Calls copy(byte in the rows, byte in the tile) for each byte of the tile's texels that lie inside the level. A tile
/// holds a plane of 32 bytes for each pair of a texel's bytes, its texels in rows of 4 whether or not they all lie
/// inside.
template <class Copy>
void ForEachTileByte(HALTexture::_MIPInfo level, int x, int y, size_t texelSize, Copy copy)
{
    for (int row = 0; row < kTileSide && y + row < level.height; ++row) {
        for (int column = 0; column < kTileSide && x + column < level.width; ++column) {
            const size_t texel = static_cast<size_t>(y + row) * level.width + static_cast<size_t>(x + column);
            const size_t inTile = static_cast<size_t>(row * kTileSide + column) * 2;
            for (size_t byte = 0; byte < texelSize; ++byte)
                copy(texel * texelSize + byte, byte / 2 * kTilePlaneSize + inTile + byte % 2);
        }
    }
}

/// Converts every tile of a level, row of tiles by row of tiles, left to right; the tiles lie one after the other.
template <class Convert>
void ForEachTile(HALTexture::_MIPInfo level, size_t texelSize, uint8_t* linear, uint8_t* tiles, Convert convert)
{
    const size_t tileSize = texelSize * kTileSide * kTileSide;
    for (int y = 0; y < level.height; y += kTileSide) {
        for (int x = 0; x < level.width; x += kTileSide, tiles += tileSize)
            convert(level, linear, x, y, tiles);
    }
}

}  // namespace

void HALTexture::Create(_TEXTURE_TARGET target, uint32_t size, bool keepData)
{
    const HardwareFormat format = CreatedFormat(m_image, target);
    m_image.mipLevels = 1;
    if (m_image.texels.empty() && !keepData) {
        // The hardware reads whole tiles, which hold more than the picture when a side is not a multiple of theirs.
        const uint32_t wholeTiles = format ? GXGetTexBufferSize(m_image.width, m_image.height, *format) : 0;
        m_ownTexels = {g_App->secondHeap, std::max(size, wholeTiles)};
        std::fill(m_ownTexels.begin(), m_ownTexels.end(), 0);
        m_image.texels = m_ownTexels;
    }
    SetMIPWH(0, m_image.width, m_image.height);
    SetTexture(0, m_image.texels.data());
    if (format)
        InitObjects(*format);
}

bool HALTexture::CreateFromFile(const TextureEntry& entry, const TextureBlocks& blocks)
{
    const uint32_t start = entry.levelOffsets[0];
    if (!Holds(blocks.pixels, start, 0))
        return false;

    // What the format code promises can be more than the hardware reads. Those who copy the texels out get both.
    const HardwareFormat format = FileFormat(m_image);
    const uint32_t nominalSize = m_image.width * m_image.height * m_image.bitsPerPixel / 8;
    const uint32_t size =
        std::max(nominalSize, format ? GXGetTexBufferSize(m_image.width, m_image.height, *format) : 0);
    m_image.texels = {blocks.pixels.Data() + start, std::min(size, blocks.pixels.Size() - start)};
    if (!format)
        return true;

    if (!FindLevels(entry, blocks.pixels, *format) || (m_image.palettised && !FindPalette(entry, blocks.palettes)))
        return false;
    InitObjects(*format);
    return true;
}

bool HALTexture::FindLevels(const TextureEntry& entry, const FileData& pixels, GXTexFormat format)
{
    const int levelsToOneTexel = static_cast<int>(std::bit_width(std::max(m_image.width, m_image.height)));
    m_levelCount = std::clamp<int>(m_image.mipLevels, 1, levelsToOneTexel);

    for (int level = 0; level < m_levelCount; ++level) {
        const auto width = static_cast<uint16_t>(std::max(m_image.width >> level, 1));
        const auto height = static_cast<uint16_t>(std::max(m_image.height >> level, 1));
        if (!Holds(pixels, entry.levelOffsets[level], GXGetTexBufferSize(width, height, format)))
            return false;
        SetMIPWH(level, width, height);
        SetTexture(level, pixels.Data() + entry.levelOffsets[level]);
    }

    // The hardware is told of level 0 alone, and takes the others to follow it.
    const auto levels = static_cast<uint8_t>(m_levelCount);
    return Holds(pixels, entry.levelOffsets[0],
                 GXGetTexBufferSize(m_image.width, m_image.height, format, true, levels));
}

bool HALTexture::FindPalette(const TextureEntry& entry, const FileData& palettes)
{
    if (!Holds(palettes, entry.paletteOffset, kPaletteEntrySize))
        return false;

    // A short palette is set up like a full one. What would lie beyond the block is left out, and reads as zero.
    const uint32_t entriesInBlock = (palettes.Size() - entry.paletteOffset) / kPaletteEntrySize;
    m_image.palette = palettes.Data() + entry.paletteOffset;
    m_image.paletteEntries = static_cast<uint16_t>(std::min(kPaletteEntries, entriesInBlock));
    return true;
}

void HALTexture::InitObjects(GXTexFormat format)
{
    constexpr GXWrapMode kClamp = GXWrapMode::Clamp;
    const auto [width, height] = m_levels[0].size;
    uint8_t* const texels = m_levels[0].texels;
    const bool mipmapped = m_levelCount > 1;
    m_format = format;

    if (format == GXTexFormat::Index8) {
        const bool hasAlpha = m_image.format == TextureFormat::IndexedRGB5A3;
        GXInitTlutObj(&m_palette, m_image.palette, hasAlpha ? GXTlutFormat::RGB5A3 : GXTlutFormat::RGB565,
                      m_image.paletteEntries);
        GXInitTexObjCI(&m_object, texels, width, height, kClamp, kClamp, mipmapped);
    } else {
        GXInitTexObj(&m_object, texels, width, height, format, kClamp, kClamp, mipmapped);
    }
    // A texture is drawn from its first level until its owner lets the hardware use the smaller ones.
    SetMinMaxMipLevel(0, 0);
}

void HALTexture::Load(int map, GXWrapMode wrap)
{
    if (m_palette.entries)
        GXLoadTlut(&m_palette);
    GXInitTexObjWrapMode(&m_object, wrap, wrap);
    GXLoadTexObj(&m_object, map);
}

void HALTexture::SetTextureBuffer(void* texels)
{
    // The level keeps the texels it had, so a copy into a texture that was made to be given its buffer is refused.
    // Texels of its own are freed, though, and then it holds none: a copy would write into freed memory.
    if (m_ownTexels) {
        m_ownTexels = {};
        m_levels[0].texels = nullptr;
        m_image.texels = {};
    }
    GXInitTexObjData(&m_object, texels);
}

bool HALTexture::CopyDataToTexture(const void* data, int level, int width, int height, int bitsPerPixel)
{
    if (m_locked || level < 0 || level >= m_levelCount || !m_levels[level].texels)
        return false;

    // A texture made without a format of the hardware has texels of another size than its object's format says:
    // converted as that format, they would be read and written past their end.
    if (m_format != GXTexFormat::RGBA8 && m_format != GXTexFormat::RGB565)
        return true;
    const GXTexFormat format = *m_format;

    const _MIPInfo levelSize = m_levels[level].size;
    uint8_t* const texels = m_levels[level].texels;
    const bool rgba8 = format == GXTexFormat::RGBA8;
    const size_t texelSize = rgba8 ? 4 : 2;
    const size_t size = static_cast<size_t>(width) * height * bitsPerPixel / 8;
    HeapArray<uint8_t> scratch(g_App->secondHeap, texelSize * levelSize.width * levelSize.height);
    // Without a scratch there is nowhere to write, and more bytes than the level holds would run past its end.
    if (!scratch || size > scratch.size())
        return false;

    // The caller's bytes replace the start of the level's texels in rows, and the rest come back as they were. Until
    // the flush has told the devices, the texels are being rewritten: a copy that one of them starts meanwhile is
    // refused.
    ForEachTile(levelSize, texelSize, scratch.data(), texels, rgba8 ? UnpackTileRGBA8 : UnpackTileRGB565);
    m_locked = true;
    std::copy_n(static_cast<const uint8_t*>(data), size, scratch.data());
    ForEachTile(levelSize, texelSize, scratch.data(), texels, rgba8 ? PackTileRGBA8 : PackTileRGB565);
    scratch = {};
    // The texels of a level that is no multiple of the tiles reach past width x height texels: all of them changed.
    DCStoreRange(texels, GXGetTexBufferSize(levelSize.width, levelSize.height, format));
    m_locked = false;
    return true;
}

void HALTexture::SetMinMaxMipLevel(uint8_t min, uint8_t max)
{
    const int last = m_levelCount - 1;
    GXInitTexObjMinLOD(&m_object, static_cast<float>(std::min<int>(min, last)));
    GXInitTexObjMaxLOD(&m_object, static_cast<float>(std::min<int>(max, last)));
}

void UnpackTileRGBA8(HALTexture::_MIPInfo levelSize, uint8_t* linear, int x, int y, const uint8_t* tile)
{
    ForEachTileByte(levelSize, x, y, 4, [&](size_t row, size_t inTile) { linear[row] = tile[inTile]; });
}

void PackTileRGBA8(HALTexture::_MIPInfo levelSize, const uint8_t* linear, int x, int y, uint8_t* tile)
{
    ForEachTileByte(levelSize, x, y, 4, [&](size_t row, size_t inTile) { tile[inTile] = linear[row]; });
}

void UnpackTileRGB565(HALTexture::_MIPInfo levelSize, uint8_t* linear, int x, int y, const uint8_t* tile)
{
    ForEachTileByte(levelSize, x, y, 2, [&](size_t row, size_t inTile) { linear[row] = tile[inTile]; });
}

void PackTileRGB565(HALTexture::_MIPInfo levelSize, const uint8_t* linear, int x, int y, uint8_t* tile)
{
    ForEachTileByte(levelSize, x, y, 2, [&](size_t row, size_t inTile) { tile[inTile] = linear[row]; });
}
