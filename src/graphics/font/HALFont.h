#pragma once

#include "graphics/font/WiiFontBitmap.h"
#include "host/graphics/GXTexture.h"

#include <memory>
#include <string_view>

class ByteReader;
class FileReader;
class Texture;
class ZRFont;
struct TextureBlocks;
struct TextureEntry;

/// Prints with the built-in font, which needs neither the disc nor a sprite list: each character goes straight to the
/// graphics hardware. The colour and the scale are the font service's debug settings.
class HALFont {
public:
    enum class Blend { Replace, Invert, Alpha };

    explicit HALFont(const ZRFont& service);

    /// Reads a font's glyph page into `blocks`, from where the file's last read ended, and makes its texture from its
    /// entry, which came from `header`. Null when either fails; the failure has been reported, or is in `header`.
    static std::unique_ptr<Texture> LoadFontTexture(FileReader& file, const TextureEntry& entry, ByteReader& header,
                                                    uint32_t pixelSize, uint32_t paletteSize, TextureBlocks& blocks);

    /// Frees the blocks of a page whose texture is gone.
    static void UnloadFontTexture(TextureBlocks& blocks);

    /// Prints at a column and a row, which are 9.6 and 14.4 pixels at a scale of 1.
    bool DPrintfXY(std::string_view text, float column, float row);

    /// Sets the hardware up for the two below, with the picture as that many units across and down.
    void SetupWiiFont(Blend blend, int32_t width, int32_t height);

    /// Glyphs are 8 x 8 units times the whole part of the scale. A line feed starts a new line, and any other control
    /// character ends the text.
    void WiiPuts(int16_t x, int16_t y, int16_t z, std::string_view text);

    /// Prints the first 259 characters of a formatted text.
    [[gnu::format(printf, 5, 6)]] void WiiPrintf(int16_t x, int16_t y, int16_t z, const char* format, ...);

private:
    const ZRFont& m_service;
    GXTexObj m_texture;
};
