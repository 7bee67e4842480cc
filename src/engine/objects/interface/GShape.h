#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/interface/GSurface.h"

#include <array>

/// A quadrilateral's corners, clockwise from the top left, with y growing downwards.
using GCorners = std::array<Vector2, 4>;
enum GCorner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

/// A coloured, textured quadrilateral on the interface layer. It is also the frame that a Text is laid out in, and
/// the area of a menu item that the pointer can hit.
struct GShape : GRecord {
    static constexpr const char* m_cSetName = "QuadShape";
    static const GDataSetCallbacks m_callbacks;

    GCorners corners{{{-32, -32}, {32, -32}, {32, 32}, {-32, 32}}};  ///< The set's custom block.
    GSurface surface;                                                ///< "shpclr", "shpalph", "shptex" and the rest.
    int32_t textureRetries = 0;  ///< How often a missing texture will still be looked for.
    GBool closed = true;         ///< "closed". It has no effect.
    GBool aimMarker;             ///< "shpSTC".

    GAttributeIndex textureNameIndex;
};

inline GPools<GShape, 64> g_shape;

/// With a Transform the quad is drawn upright where that point of the world appears on the screen. Otherwise it needs
/// a 2DTransform.
class GFn_Shape : public GFunctionSetOf<GShape, GSetType::QuadShape, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    void Render(IRenderingList& list, const GFrustum& frustum);
    void HandleCustomTag(const GCustomTag& tag);

    bool setTexture(const char* name) { return Data().surface.SetTexture(name); }

private:
    void FollowTextureName();

    /// Moves out to what the parent points at, and turns red if that can be destroyed.
    void MarkAim();
};
