#pragma once

#include "engine/services/ITextureMan.h"
#include "graphics/Color.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Vector.h"

#include <cstdint>

/// The packed colour with its alpha replaced. Opacities outside 0 to 1 count as the nearer end.
constexpr Color WithOpacity(uint32_t rgba, float opacity)
{
    Color color = Color::FromPacked(rgba);
    color.a = Saturate<uint8_t>(255.0f * opacity);
    return color;
}

/// How a texture is laid over a quad or an outline.
enum class GProjection : int32_t {
    Stretch,        ///< One frame covers it.
    TexelsWrapped,  ///< One texel to a unit, with the middle of the frame at the origin. A quad's texture repeats.
    Texels,
};

/// What a quad or an outline is painted with: a colour, and a texture that may be a sheet of frames.
struct GSurface {
    /// Looks the texture up, or loads it from a file of its own. False, and untextured, for an empty or unknown name.
    bool SetTexture(const char* name);
    bool IsTextured() const { return texture.IsValid(); }

    Color VertexColor() const { return WithOpacity(color, alpha); }

    /// Where in the texture the current frame starts. First raises a frame size that is too small to work with.
    Vector2 LocateFrame();

    /// The texture coordinates of a point in either of the texel projections.
    Vector2 ProjectTexel(const Vector2& point);

    uint32_t color = 0xFFFFFFFF;
    float alpha = 1.0f;
    Vector2 textureOffset{0, 0};
    Vector2 frameSize{1, 1};  ///< As a fraction of the texture.
    int32_t frame = 0;        ///< Counted row by row.
    GProjection projection = GProjection::Stretch;

    char textureName[32] = {};
    ITexture texture;
    Vector2 textureSize{1, 1};  ///< In texels.
};
