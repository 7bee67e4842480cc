#pragma once

#include "engine/objects/interface/GShape.h"
#include "engine/services/render/IMesh.h"

class GFn_2DTransform;

/// The outline of the object's QuadShape, which is the one that draws it.
struct GLine : GRecord {
    static constexpr const char* m_cSetName = "Line";
    static const GDataSetCallbacks m_callbacks;

    IMesh mesh;
    GSurface surface{.color = Color::Black.Packed()};  ///< "lnclr", "lnalpha", "lntex" and the rest.
    int32_t thickness = 1;                             ///< "lnthick". The object's scale does not apply to it.

    GAttributeIndex textureNameIndex;
};

inline GPools<GLine, 2> g_lines;

class GFn_Line : public GFunctionSetOf<GLine, GSetType::Line, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();

    /// Draws a border around the outside of the corners.
    void RenderOutline(IRenderingList& list, const GCorners& corners, const GFn_2DTransform& transform);

    bool setTexture(const char* name) { return Data().surface.SetTexture(name); }

    // What the renderers read.
    int32_t GetThickness() const { return Data().thickness; }
    uint32_t GetColor() const { return Data().surface.color; }
    float GetAlpha() const { return Data().surface.alpha; }
    int32_t GetTextureID() const { return Data().surface.texture.getID(); }
    int32_t GetTextureSetID() const { return Data().surface.texture.getSetID(); }
    GProjection GetProjectionMode() const { return Data().surface.projection; }
    IMesh* GetMesh() const { return &Data().mesh; }

    /// The texture coordinates of a point in the projection `mode`. A stretched texture covers the box, and has no
    /// offset. The outline is always stretched: "lnproj" is kept for whoever asks, and does not change it.
    Vector2 CalculateUV(const Vector2& point, const Vector2& boxMin, const Vector2& boxMax, GProjection mode);
};
