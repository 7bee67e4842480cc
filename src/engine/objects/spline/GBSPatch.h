#pragma once

// Curved surfaces, each a Bezier patch that is drawn as a grid of "divs" x "divs" cells.

#include "engine/core/GFunctionSet.h"
#include "engine/services/ITextureMan.h"
#include "engine/services/render/GSplinePatch.h"
#include "engine/services/render/IMesh.h"

/// What the 3D and the 2D patch have in common.
struct GPatchSurface : GRecord {
    GSplinePatch patch;
    IMesh mesh;
    ITexture texture;

    uint32_t color = Color::White.Packed();  ///< Its own alpha does not count.
    int32_t divisions = 3;
    float alpha = 1.0f;
    char textureName[32] = {};
    bool dirty = true;  ///< The mesh is out of date.

    GAttributeIndex colorIndex;
    GAttributeIndex divisionsIndex;
    GAttributeIndex alphaIndex;
    GAttributeIndex textureIndex;
};

/// A lit surface in the world: "pcolor", "divs", "palpha", "ptex".
struct GBSPatch : GPatchSurface {
    static constexpr const char* m_cSetName = "BSplinePatch";
    static const GDataSetCallbacks m_callbacks;
};

/// A surface of the interface that shows a frame of a sprite sheet: "pclr2D", "divs2D", "palph2D", "ptex2D".
///
/// It stays dirty once registered, so its mesh is built anew whenever it is drawn: that is how a change of frame,
/// which marks nothing, shows.
struct GBSPatch2D : GPatchSurface {
    static constexpr const char* m_cSetName = "BSplinePatch2D";
    static const GDataSetCallbacks m_callbacks;

    /// With any other value the texture lies flat, a texel to a unit, and the patch cuts its shape out of it.
    enum class Projection : int32_t { Stretched = 0 };

    Projection projection = Projection::Stretched;  ///< "pprojec".
    int32_t priority = 1;                           ///< "pprior".
    int32_t frame = 0;                              ///< "spcrfrm": counted along the sheet's rows.
    Vector2 frameSize{1.0f, 1.0f};                  ///< "spfrmw", "spfrmh": fractions of the texture.
    Vector2 textureOffset{};                        ///< "sphtxof", "spvtxof": likewise, for a flat texture.

    GAttributeIndex polledIndex[2];
};

inline GPools<GBSPatch, 2> g_bspatches;
inline GPools<GBSPatch2D, 2> g_bspatch2d;

class GFn_BSPatch : public GFunctionSetOf<GBSPatch, GSetType::BSplinePatch, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    bool Draw(IRenderingList& list) const;
};

class GFn_BSPatch2D : public GFunctionSetOf<GBSPatch2D, GSetType::BSplinePatch2D, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();

    /// Only into the frame's first list, as with every interface item.
    bool Draw(IRenderingList& list) const;

    /// Without such a texture the patch has none.
    void setTexture(const char* name);

    /// The texture coordinates, in the current frame of the sheet, of a point at `position`. With `mode` 0 they
    /// stretch the frame over the rectangle from `min` to `max`; with another the texture lies flat, a texel to a
    /// unit, centred on the origin and moved by the texture offsets, and `min` and `max` are not used.
    Vector2 CalculateUV(const Vector3& position, const Vector2& min, const Vector2& max,
                        GBSPatch2D::Projection mode) const;

    // What the rendering list reads.

    const GSplinePatch& GetPatch() const { return Data().patch; }
    IMesh* GetMesh() const { return &Data().mesh; }
    int32_t GetNumDivs() const { return Data().divisions; }
    /// In the interface: "pprior", and not the type's priority.
    int32_t GetPriority() const { return Data().priority; }
    GBSPatch2D::Projection GetProjectionMode() const { return Data().projection; }
    uint32_t GetColor() const { return Data().color; }
    float GetAlpha() const { return Data().alpha; }
    bool IsDirty() const { return Data().dirty; }
    int32_t GetTextureID() const { return Data().texture.getID(); }
    int32_t GetTextureSetID() const { return Data().texture.getSetID(); }
    /// In texels; 0 without a texture.
    int32_t GetTextureWidth() const { return Data().texture.GetWidth(); }
    int32_t GetTextureHeight() const { return Data().texture.GetHeight(); }
};
