#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class HALTexture;

/// How a texture's texels are coded. Files may hold codes that have no name here.
enum class TextureFormat : uint8_t {
    None = 0,
    Indexed16 = 1,
    Indexed256 = 2,
    IndexedRGB5A3 = 7,  ///< 8-bit indices into a palette with alpha.
    IndexedRGB565 = 8,  ///< 8-bit indices into an opaque palette.
    RGB565 = 9,
    Alpha16 = 12,
    RGB8 = 14,
    RGBA8 = 15,
    Compressed = 16,  ///< 17 to 20 are drawn alike.
    CompressedLast = 20,
    Intensity8 = 21,   ///< IA4 in a texture set, I4 in a texture of the class Intensity.
    Intensity16 = 22,  ///< IA8 in a texture set, I8 in a texture of the class Intensity.
};

enum class TextureClass : uint8_t { None, Opaque, Alpha, PaletteOpaque, PaletteAlpha, Intensity };

/// What a texture is used for. All but Plain are drawn into.
enum class _TEXTURE_TARGET : uint32_t { Plain = 0x80, Color = 0x81, Alpha = 0x82, Render = 0x83 };

enum class _TEXTURE_WRAP_MODE : uint16_t { Repeat, Clamp, Mirror };

inline constexpr int kMaxMipLevels = 12;
inline constexpr int kMaxTextureSize = 1 << (kMaxMipLevels - 1);

/// One picture of a texture, with its mip levels. The texels are tiled, as the graphics hardware reads them.
struct TextureImage {
    uint16_t width = 0;
    uint16_t height = 0;
    TextureFormat format = TextureFormat::None;
    TextureClass textureClass = TextureClass::None;
    uint8_t bitsPerPixel = 0;
    bool palettised = false;
    int8_t mipLevels = 0;
    std::span<uint8_t> texels;         ///< Level 0. Not owned.
    const uint8_t* palette = nullptr;  ///< Not owned.
    uint16_t paletteEntries = 0;
};

/// A named texture. It has room for four pictures, of which all drawing uses the first.
class Texture {
public:
    static constexpr int kSlots = 4;

    Texture();
    ~Texture();

    const char* GetName() const { return m_name; }

    /// Keeps the first 23 characters.
    void SetName(std::string_view name);

    TextureImage& GetImage(int slot = 0) { return m_images[slot]; }
    const TextureImage& GetImage(int slot = 0) const { return m_images[slot]; }
    int GetWidth(int slot = 0) const { return m_images[slot].width; }
    int GetHeight(int slot = 0) const { return m_images[slot].height; }

    /// Whether the picture's class says that it needs blending, whatever its texels hold.
    bool HasAlphaChannel(int slot = 0) const;

    _TEXTURE_TARGET GetTarget() const { return m_target; }
    void SetTarget(_TEXTURE_TARGET target) { m_target = target; }

    /// The picture's back end; null for a slot that is not in use.
    HALTexture* GetHAL(int slot = 0) const { return m_hal[slot].get(); }

    /// Gives the slot a fresh back end.
    HALTexture& CreateHAL(int slot = 0);

    /// Derives the picture's bits per pixel from a format code.
    void SetBPP(TextureFormat format, int slot = 0);

    /// Keeps drawing to these mip levels, as far as the picture has them. A new texture draws from level 0 alone.
    void SetMinMaxMipLevel(uint8_t min, uint8_t max, int slot = 0);

    /// Overwrites the start of a level with untiled pixels, top row first: the bytes alpha, red, green, blue, or a
    /// big-endian RGB565 word. False when the level has no texels or is smaller than the pixels, or while another copy
    /// into it is under way.
    bool CopyDataToTexture(const void* data, int level, int width, int height, int bitsPerPixel, int slot = 0);

    /// Bracket the drawing of a frame into this texture, for which this console needs to do nothing.
    void BeginFrame() {}
    void EndFrame() {}

private:
    char m_name[24] = {};
    std::array<TextureImage, kSlots> m_images;
    _TEXTURE_TARGET m_target = _TEXTURE_TARGET::Plain;
    std::array<std::unique_ptr<HALTexture>, kSlots> m_hal;
};

/// Opaque white, for whatever has no texture of its own. The render service makes it and owns it.
inline Texture* g_NullTexture = nullptr;
