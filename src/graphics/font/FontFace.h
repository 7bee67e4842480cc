#pragma once

#include "graphics/texture/TextureEntry.h"
#include "platform/core/HeapArray.h"

/// Takes the first character off a text that is not empty. '^' and two hexadecimal digits are one character.
uint8_t TakeCharacter(std::string_view& text);

struct Glyph {
    float s0, t0, s1, t1;  ///< Its rectangle on the glyph page.
    int16_t advanceBefore;
    int16_t width;
    int16_t advanceAfter;  ///< From the glyph's left edge: the width does not move the pen.
};

/// What a font file holds: the glyphs, their page and their measures, all at a scale of 1.
class FontFace {
public:
    struct Line {
        float width = 0.0f;          ///< The farthest that the pen gets.
        int32_t characterCount = 0;  ///< Carriage returns and the line feed included.
        bool isEmpty = true;         ///< Whether it has nothing but those.
        bool endsInLineFeed = false;
    };

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    /// A failure has been reported, under `fileName`.
    bool Load(FileReader& file, const char* fileName);

    /// The default glyph for a character that the font lacks.
    const Glyph& GetGlyph(uint8_t character) const { return m_glyphs[m_glyphIndices[character]]; }

    /// How far a character moves the pen.
    float GetAdvance(uint8_t character) const;

    /// Takes the first line off a text, with its line feed, and measures it.
    Line TakeLine(std::string_view& text) const;

    Texture* GetPage() const { return m_page.get(); }
    float GetHeight() const { return m_height; }
    float GetLineAdvance() const { return m_lineAdvance; }

    /// How far the first text of a frame is raised.
    float GetFirstBlockOffset() const { return m_firstBlockOffset; }

private:
    void ReadGlyphs(ByteReader& in, uint16_t mapSize);

    float m_height = 0.0f;
    float m_firstBlockOffset = 0.0f;
    float m_lineAdvance = 0.0f;
    std::array<uint16_t, 256> m_glyphIndices{};
    HeapArray<Glyph> m_glyphs;
    TextureBlocks m_blocks;
    std::unique_ptr<Texture> m_page;
};
