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

    GAttributeIndex colorIndex;
    GAttributeIndex divisionsIndex;
    GAttributeIndex alphaIndex;
    GAttributeIndex textureIndex;
};

/// A lit surface in the world: "pcolor", "divs", "palpha", "ptex".
struct GBSPatch : GPatchSurface {
    static constexpr const char* m_cSetName = "BSplinePatch";
    static const GDataSetCallbacks m_callbacks;

    bool dirty = true;  ///< The mesh is out of date.
};

/// A surface of the interface that shows a frame of a sprite sheet: "pclr2D", "divs2D", "palph2D", "ptex2D".
/// Its mesh is built anew whenever it is drawn, which is how a change of frame shows.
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

    /// The texture coordinates of a point of the patch that lies at `position` and has the parameters `along`.
    Vector2 CalculateUV(const Vector3& position, const Vector2& along) const;
};
