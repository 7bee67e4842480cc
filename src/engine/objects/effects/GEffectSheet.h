#pragma once

#include "engine/services/ITextureMan.h"
#include "engine/services/render/IVertex.h"

#include <array>
#include <span>

/// Two triangles: top left, bottom left, top right, and bottom left, bottom right, top right.
using GEffectQuad = std::array<IVertex, 6>;

/// An upright part of a texture.
struct GEffectCell {
    /// A quad that shows this cell, and reaches `right` and `up` to either side of its centre.
    GEffectQuad Quad(const Vector3& centre, const Vector3& right, const Vector3& up, Color color) const
    {
        const IVertex topLeft{.position = centre + up - right, .texCoords = start, .color = color};
        const IVertex bottomLeft{.position = centre - up - right, .texCoords = {start.x, end.y}, .color = color};
        const IVertex topRight{.position = centre + up + right, .texCoords = {end.x, start.y}, .color = color};
        const IVertex bottomRight{.position = centre - up + right, .texCoords = end, .color = color};
        return {topLeft, bottomLeft, topRight, bottomLeft, bottomRight, topRight};
    }

    Vector2 start{0, 0};
    Vector2 end{1, 1};
};

/// The texture of a system of particles or decals, which may be a flip-book of frames, counted row by row. The system
/// keeps the texture's name in a field of its own width.
struct GEffectSheet {
    static constexpr const char* kFallbackName = "flare";

    /// Puts `firstName` into `name` and looks up that texture. If it is missing, the system stays untextured for good.
    void Init(std::span<char> name, const char* firstName);

    /// Looks up `name`, or else the fallback.
    void Reload(const char* name);

    /// What to draw with; empty for an untextured system.
    ITexture Texture() const { return present ? texture : ITexture{}; }

    /// Brings the frame size into the range that CellOf can work with.
    void ClampFrameSize();

    /// The whole texture, unless it is a flip-book.
    GEffectCell CellOf(float frame) const
    {
        return present && frameCount > 1 ? LocateFrame(Saturate(frame)) : GEffectCell{};
    }
    GEffectCell LocateFrame(int32_t frame) const;

    ITexture texture;
    bool present = false;
    int32_t frameCount = 1;
    Vector2 frameSize{1, 1};  ///< As a fraction of the texture.
};
