#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/services/render/SDrawStyle.h"
#include "platform/util/math/BBox.h"
#include "platform/util/math/Matrix4.h"

#include <span>

class SubGeo;
struct MaterialPass;

/// What casts shadows in one camera's picture, and the pass that draws it into the shadow map.
///
/// The map is the casters' alpha as the directional light sees it. It has no depth, so whatever receives shadows is
/// darkened on either side of a caster, and so is the caster itself.
class GShadowCasters {
public:
    /// There is one map, which each camera fills in turn.
    static void CreateShadowMap();
    static void DestroyShadowMap();
    /// Has a pass of the type ShadowReceiver throw the map, for as long as that exists. There is room for two.
    static void AddReceiver(MaterialPass& pass);

    void Clear();
    void FreeLists();
    /// The parts of the modes that are not solid leave no mark.
    void Add(GRenderMode mode, SubGeo& part, std::span<const Matrix4> bones, const Matrix4& world);

    /// Draws the map for light that shines that way. The view is fitted to where the casters were in the pass before,
    /// and skinned ones have the pose that they were last drawn in.
    ///
    /// The map is drawn in the top left 640 x 480 of the picture, which its copy then clears. Without casters it is
    /// only cleared. With `pictureBelow` (what a camera before this one drew) the picture stays: without casters the
    /// map is cleared in memory, and with them the picture is put aside and drawn back, though not its depth.
    void Render(const Vector3& direction, bool pictureBelow);

private:
    static constexpr int32_t kSolidModeCount = 3;

    struct SRenderableItem_Shadow {
        SubGeo* part;
        std::span<const Matrix4> bones;
        Matrix4 world;
    };

    void BuildLightViewProj(const Vector3& direction) const;
    void DrawCasters();

    CFixedList<SRenderableItem_Shadow> m_casters[kSolidModeCount];  ///< By GRenderMode.
    bool m_any = false;
    BBox m_bounds;
};
