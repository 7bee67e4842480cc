/*
 * Loads a font file and measures text with it. Load reads the measures, the texture entry, the
 * character map and the glyphs from the header, and then has HALFont load the page. Measuring goes
 * through TakeCharacter, so escaped characters count the same as plain ones.
 */
#include "graphics/font/FontFace.h"

#include "graphics/AssetFile.h"
#include "graphics/font/HALFont.h"
#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr size_t kMapSizeOffset = 0x64;
constexpr size_t kPageEntryOffset = 0xA8;
constexpr size_t kGlyphSize = 24;

Glyph ReadGlyph(ByteReader& in)
{
    // Braced initialisers run from left to right, so the fields are read in file order.
    const Glyph glyph{.s0 = in.F32(),
                      .t0 = in.F32(),
                      .s1 = in.F32(),
                      .t1 = in.F32(),
                      .advanceBefore = in.I16(),
                      .width = in.I16(),
                      .advanceAfter = in.I16()};
    // Four floats and three shorts make 22 bytes; the skip completes the 24 of kGlyphSize.
    in.Skip(2);
    return glyph;
}

bool IsIntensity(const TextureImage& image)
{
    return image.format == TextureFormat::Intensity8 || image.format == TextureFormat::Intensity16;
}

}  // namespace

uint8_t TakeCharacter(std::string_view& text)
{
    // "^41" gives 'A' and takes three characters. With fewer than three left, '^' stands for
    // itself. Digits that are not hexadecimal are not rejected: "^zz" gives 0.
    if (text[0] == '^' && text.size() >= 3) {
        const char digits[] = {text[1], text[2], '\0'};
        text.remove_prefix(3);
        return static_cast<uint8_t>(std::strtol(digits, nullptr, 16));
    }
    const char character = text[0];
    text.remove_prefix(1);
    return static_cast<uint8_t>(character);
}

bool FontFace::Load(FileReader& file, const char* fileName)
{
    const FileData header = ReadAssetHeader(file, {.alignment = 1});
    if (!header)
        return false;

    ByteReader in(header.Bytes());
    in.Skip(8);
    const uint32_t pixelSize = in.U32();
    in.Skip(4);
    const uint32_t paletteSize = in.U32();
    m_height = in.F32();
    m_firstBlockOffset = in.F32();
    in.Skip(4);
    m_lineAdvance = in.F32();
    // One test covers all three, as a NaN or an infinity in any of them makes the sum non-finite.
    in.Require(std::isfinite(m_height + m_firstBlockOffset + m_lineAdvance), "a measure is not a number");
    in.Seek(kMapSizeOffset);
    const uint16_t mapSize = in.U16();

    in.Seek(kPageEntryOffset);
    const TextureEntry page = TextureEntry::Read(in);
    in.Require(!IsIntensity(page.image), "a glyph page cannot have an intensity format");
    ReadGlyphs(in, mapSize);
    // The page follows the header, at an offset that need not be a multiple of 4: a disc file cannot seek to it.
    if (!CheckAsset(in, fileName))
        return false;
    m_page = HALFont::LoadFontTexture(file, page, in, pixelSize, paletteSize, m_blocks);
    return CheckAsset(in, fileName) && m_page;
}

FontFace::~FontFace()
{
    // Members are destroyed only after this body, so the page is reset by hand to go before its
    // blocks.
    m_page.reset();
    HALFont::UnloadFontTexture(m_blocks);
}

void FontFace::ReadGlyphs(ByteReader& in, uint16_t mapSize)
{
    for (size_t character = 0; character < mapSize; ++character) {
        const uint16_t index = in.U16();
        // Entries past 256 are still read, to keep the reader in place, but dropped. Characters
        // beyond a shorter map keep index 0, the default glyph.
        if (character < m_glyphIndices.size())
            m_glyphIndices[character] = index;
    }
    in.Align(4);

    // The file does not count its glyphs: those up to the last that the map names have to be there.
    const size_t count = *std::max_element(m_glyphIndices.begin(), m_glyphIndices.end()) + 1;
    // If the highest index is 90, 91 glyphs taking 2184 bytes must remain. This keeps every index
    // that GetGlyph looks up within the array.
    if (in.Require(count * kGlyphSize <= in.Remaining(), "the character map names a glyph that is not there") &&
        AllocateRecords(in, m_glyphs, g_App->mainHeap, count))
        std::generate(m_glyphs.begin(), m_glyphs.end(), [&] { return ReadGlyph(in); });
}

float FontFace::GetAdvance(uint8_t character) const
{
    const Glyph& glyph = GetGlyph(character);
    return static_cast<float>(glyph.advanceBefore + glyph.advanceAfter);
}

FontFace::Line FontFace::TakeLine(std::string_view& text) const
{
    Line line;
    float pen = 0.0f;
    while (!text.empty() && !line.endsInLineFeed) {
        const uint8_t character = TakeCharacter(text);
        ++line.characterCount;
        // The test follows decoding, so "^0A" ends a line too.
        line.endsInLineFeed = character == '\n';
        if (character == '\n' || character == '\r')
            continue;
        pen += GetAdvance(character);
        // An advance can be negative: 10 and then -3 leave the pen at 7 but the width at 10.
        line.width = std::max(line.width, pen);
        line.isEmpty = false;
    }
    return line;
}
