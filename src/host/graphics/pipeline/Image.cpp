/*
 * Keeps a texture's name together with the size of its level 0. Resize and Fill both go through
 * Upload, which sets new memory aside only when that size changes or a further level comes.
 */
#include "host/graphics/pipeline/Image.h"

#include <epoxy/gl.h>

#include <utility>

namespace host {

Image::Image()
{
    glGenTextures(1, &m_name);
}

Image::~Image()
{
    glDeleteTextures(1, &m_name);
}

void Image::Swap(Image& other)
{
    // The swizzle and the highest level belong to the texture, so they go along with its name.
    std::swap(m_name, other.m_name);
    std::swap(m_size, other.m_size);
}

void Image::Resize(Size size)
{
    // The empty span's data is null, for which glTexImage2D sets memory aside without filling it.
    // The test keeps that null away from glTexSubImage2D.
    if (size != m_size)
        Upload(0, size, {});
}

void Image::Upload(int level, Size size, std::span<const GXColor> pixels)
{
    glBindTexture(GL_TEXTURE_2D, m_name);
    if (level == 0 && size == m_size) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return;
    }
    // Without this the driver would set memory aside for every level that the image might come to have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (level == 0)
        m_size = size;
}

void Image::Fill(GXColor color)
{
    Upload(0, {1, 1}, {&color, 1});
}

void Image::SampleAlphaOnly(bool alphaOnly)
{
    constexpr GLint kAlphaOnly[] = {GL_ALPHA, GL_ALPHA, GL_ALPHA, GL_ALPHA};
    constexpr GLint kPlain[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alphaOnly ? kAlphaOnly : kPlain);
}

std::vector<GXColor> Image::Download() const
{
    std::vector<GXColor> pixels(static_cast<size_t>(m_size.width) * m_size.height);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Size Image::Download(std::vector<uint32_t>& words) const
{
    words.resize(static_cast<size_t>(m_size.width) * m_size.height);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // This packed type puts blue in the low eight bits and alpha in the high eight, whatever the
    // machine's byte order.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, words.data());
    return m_size;
}

}  // namespace host
