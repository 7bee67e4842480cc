/*
 * Writes a font as a header, a map from character codes to glyph numbers, the glyph records, and
 * the page's pixels and palette.
 */
#include "disc/formats/picture/FontWriter.h"

#include "disc/formats/picture/TextureSetWriter.h"

#include <algorithm>

namespace disc {
namespace {

void WriteGlyph(ByteWriter& out, const FontGlyph& glyph)
{
    out.F32(glyph.s0).F32(glyph.t0).F32(glyph.s1).F32(glyph.t1);
    out.U16(glyph.advanceBefore).U16(glyph.width).U16(glyph.advanceAfter).Zeros(2);
}

}  // namespace

Bytes WriteFont(const Font& font)
{
    ByteWriter entry, pixels, palette;
    WriteTextureEntry(font.page, entry, pixels, palette);
    // The map reaches up to the highest code: if that is 65, it has 66 entries.
    const int mapSize = font.glyphs.empty() ? 0 : font.glyphs.rbegin()->first + 1;

    ByteWriter file;
    file.Zeros(8).U32(pixels.Size()).Zeros(4).U32(palette.Size());
    file.F32(font.height).F32(font.firstBlockOffset).Zeros(4).F32(font.lineAdvance);
    file.PadTo(0x64).U16(mapSize).PadTo(0xA8).Raw(entry.Data());

    // Number 0 is the default glyph, so the others count from 1. Their order must match the loop
    // over the records below; both go by ascending code.
    for (int character = 0, glyphs = 0; character < mapSize; ++character)
        file.U16(font.glyphs.contains(static_cast<uint8_t>(character)) ? ++glyphs : 0);
    file.Align(4);
    WriteGlyph(file, font.defaultGlyph);
    for (const auto& [character, glyph] : font.glyphs)
        WriteGlyph(file, glyph);

    file.PatchU32(0, file.Size());
    return file.PadTo(std::max<size_t>(file.Size(), 1024)).Raw(pixels.Data()).Raw(palette.Data()).Data();
}

}  // namespace disc
