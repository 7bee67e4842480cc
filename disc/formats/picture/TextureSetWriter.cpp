/*
 * Lays out a texture set as a header, a table of entries, the pixels and the palettes.
 * WriteTextureEntry notes the present sizes of the pixel and palette blocks as offsets before it
 * appends the texture's data, so both blocks must be joined unchanged and in the same order.
 */
#include "disc/formats/picture/TextureSetWriter.h"

#include "disc/formats/Require.h"

namespace disc {

void WriteTextureEntry(const EncodedTexture& texture, ByteWriter& entries, ByteWriter& pixels, ByteWriter& palettes)
{
    const size_t start = entries.Size();
    entries.FixedString(texture.name, 24).U16(texture.width).U16(texture.height);
    entries.U8(static_cast<int>(texture.format)).U8(static_cast<int>(texture.textureClass)).Zeros(1);
    entries.U8(!texture.palette.empty()).Zeros(1).U8(std::ssize(texture.levels)).Zeros(6);
    for (const Bytes& level : texture.levels) {
        entries.U32(pixels.Size());
        pixels.Raw(level).Align(32);
    }
    // The jump to 0x88 leaves room for 24 level offsets after the first 40 bytes, whatever the
    // number of levels.
    entries.PadTo(start + 0x88).U32(palettes.Size()).U32(static_cast<int>(_TEXTURE_TARGET::Plain)).Zeros(4);
    palettes.Raw(texture.palette).Align(32);
}

Bytes WriteTextureSet(const std::vector<EncodedTexture>& textures)
{
    constexpr size_t kEntriesOffset = 0x34;
    Require(textures.size() <= 199, "a texture set holds at most 199 textures");

    ByteWriter entries, pixels, palettes;
    for (const EncodedTexture& texture : textures)
        WriteTextureEntry(texture, entries, pixels, palettes);

    ByteWriter file;
    file.U32(kEntriesOffset + entries.Size()).Zeros(16);
    file.U32(std::ssize(textures)).U32(pixels.Size()).U32(palettes.Size()).Zeros(12).FixedString("WII", 8);
    return file.Raw(entries.Data()).Align(1024).Raw(pixels.Data()).Raw(palettes.Data()).Data();
}

}  // namespace disc
