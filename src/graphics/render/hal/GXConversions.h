#pragma once

#include "graphics/Color.h"
#include "graphics/texture/Texture.h"
#include "host/graphics/GXColor.h"
#include "host/graphics/GXTexture.h"
#include "platform/util/math/HostMatrix.h"

inline constexpr GXWrapMode WiiWrapModeLUT[] = {GXWrapMode::Repeat, GXWrapMode::Clamp, GXWrapMode::Mirror};

/// An unknown mode repeats.
constexpr GXWrapMode ToGX(_TEXTURE_WRAP_MODE mode)
{
    return WiiWrapModeLUT[mode <= _TEXTURE_WRAP_MODE::Mirror ? static_cast<size_t>(mode) : 0];
}

constexpr GXColor ToGX(Color color)
{
    return {color.r, color.g, color.b, color.a};
}

/// The hardware multiplies column vectors, so it takes the engine's matrices transposed.
inline HostMatrix ToGX(const Matrix4& matrix)
{
    return HostMatrix::From(matrix.Transposed());
}
