/*
 * Holds the parts of a texture that need its back end's full type, and passes mip and copy
 * requests on to the slot's back end. A slot without one ignores mip limits and refuses copies.
 */
#include "graphics/texture/Texture.h"

#include "graphics/texture/HALTexture.h"
#include "platform/util/String.h"

namespace {

/// By format code.
constexpr uint8_t kBitsPerPixel[] = {0, 4, 8, 16, 16, 16, 16, 16, 16, 16, 0, 0, 16, 16, 24, 32, 4, 8, 8, 8, 8, 8, 16};

}  // namespace

Texture::Texture() = default;
Texture::~Texture() = default;

void Texture::SetName(std::string_view name)
{
    String::Copy(m_name, name);
}

bool Texture::HasAlphaChannel(int slot) const
{
    const TextureClass textureClass = m_images[slot].textureClass;
    return textureClass == TextureClass::Alpha || textureClass == TextureClass::PaletteAlpha;
}

HALTexture& Texture::CreateHAL(int slot)
{
    // The back end keeps a reference to this slot's image, so the texture must stay where it is in
    // memory while the back end lives.
    m_hal[slot] = std::make_unique<HALTexture>(m_images[slot]);
    return *m_hal[slot];
}

void Texture::SetBPP(TextureFormat format, int slot)
{
    const auto code = static_cast<size_t>(format);
    // Code 14 gives 24 bits; 23, just past the table, gives 0.
    m_images[slot].bitsPerPixel = code < std::size(kBitsPerPixel) ? kBitsPerPixel[code] : 0;
}

void Texture::SetMinMaxMipLevel(uint8_t min, uint8_t max, int slot)
{
    if (m_hal[slot])
        m_hal[slot]->SetMinMaxMipLevel(min, max);
}

bool Texture::CopyDataToTexture(const void* data, int level, int width, int height, int bitsPerPixel, int slot)
{
    return m_hal[slot] && m_hal[slot]->CopyDataToTexture(data, level, width, height, bitsPerPixel);
}
