/*
 * Turns a file's texture entries into textures whose texels and palettes lie in blocks read from
 * the same file. An entry is parsed, described as a texture, then given a back end over the
 * blocks. Failures gather in the reader, which each later step tests first, so the blocks must be
 * read before any back end is made.
 */
#include "graphics/texture/TextureEntry.h"

#include "graphics/texture/HALTexture.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ByteReader.h"

TextureEntry TextureEntry::Read(ByteReader& in)
{
    // The reads and skips below add up to kSize, 148 bytes, which leaves the reader at the next
    // entry.
    TextureEntry entry;
    TextureImage& image = entry.image;
    entry.name = in.FixedString(24);
    image.width = in.U16();
    image.height = in.U16();
    image.format = TextureFormat{in.U8()};
    image.textureClass = TextureClass{in.U8()};
    in.Skip(1);
    image.palettised = in.U8() == 1;
    in.Skip(1);
    image.mipLevels = in.I8();
    in.Skip(6);
    for (uint32_t& offset : entry.levelOffsets)
        offset = in.U32();
    in.Skip(4 * kMaxMipLevels);
    entry.paletteOffset = in.U32();
    entry.target = _TEXTURE_TARGET{in.U32()};
    in.Skip(4);

    // The largest side, 2048, halves down to 1 in exactly 12 levels.
    const auto isSide = [](int texels) { return texels > 0 && texels <= kMaxTextureSize; };
    in.Require(isSide(image.width) && isSide(image.height), "a texture has an impossible size");
    in.Require(image.mipLevels <= kMaxMipLevels, "a texture has too many mip levels");
    return entry;
}

bool TextureBlocks::ReadOn(FileReader& file, uint32_t pixelSize, uint32_t paletteSize)
{
    const auto read = [&](FileData& block, uint32_t size) {
        if (size != 0)
            block = file.ReadOn(size, g_App->secondHeap);
        return size == 0 || block;
    };
    // Pixels must come first, as each read starts where the last ended.
    return read(pixels, pixelSize) && read(palettes, paletteSize);
}

std::unique_ptr<Texture> TextureBlocks::CreateTexture(const TextureEntry& entry, ByteReader& in) const
{
    auto texture = DescribeTexture(entry, in);
    return texture && CreateBackEnd(*texture, entry, in) ? std::move(texture) : nullptr;
}

std::unique_ptr<Texture> TextureBlocks::DescribeTexture(const TextureEntry& entry, const ByteReader& in)
{
    if (!in.Ok())
        return nullptr;

    auto texture = std::make_unique<Texture>();
    texture->SetName(entry.name);
    texture->SetTarget(entry.target);
    texture->GetImage() = entry.image;
    // Must follow the image's assignment, which would overwrite the depth.
    texture->SetBPP(entry.image.format);
    return texture;
}

bool TextureBlocks::CreateBackEnd(Texture& texture, const TextureEntry& entry, ByteReader& in) const
{
    return in.Ok() &&
           in.Require(texture.CreateHAL().CreateFromFile(entry, *this), "a texture lies outside the file's data");
}
