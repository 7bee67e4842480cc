#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/services/render/GFrustum.h"
#include "engine/services/render/GLightMixer.h"
#include "engine/services/render/GShadowCasters.h"
#include "engine/services/render/SDrawStyle.h"

#include <iterator>
#include <optional>
#include <span>

class Geo;
class SubGeo;
class Texture;
struct RenderContext;
struct RenderListInfo;

/// What a geometry may bring besides its place and its SDrawStyle.
struct SGeoExtras {
    std::optional<Vector2> scroll;         ///< A scene modifier's "uvX" and "uvY", added to the texture coordinates.
    std::optional<Texture*> firstTexture;  ///< Decides, in place of its own, whether the first part is blended.
    std::span<const Matrix4> bones;        ///< They must last until the drawing.
    const BBox* box = nullptr;             ///< What the parts are sorted by, in place of their own boxes.
};

/// Collects what one camera draws in a frame, and draws it in an order that changes little state.
///
/// Opaque items go by render mode, then lighting, then material, then texture. Blended ones go back to front, after the
/// opaque modes and before those that glow.
class GRenderMan {
public:
    static constexpr int32_t kModeCount = 16;

    /// The names of the lighting indices and of the material indices, in their order. The last three materials are set
    /// aside for a game's own, and are drawn as "Non Lit".
    static constexpr const char* m_cLightingNames[] = {"No Lighting", "Widget", "Character"};
    static constexpr const char* m_cMaterialNames[] = {
        "Pre Lit",           "Vertex Lit",        "Per Pixel Lit",          "Non Lit",
        "Refractive",        "Pre Lit No Shadow", "Vert Lit Accept Shadow", "Custom Game Mat 1",
        "Custom Game Mat 2", "Custom Game Mat 3"};

    struct Capacities {
        int32_t opaque;  ///< More are dropped.
        int32_t sorted;  ///< Doubles when it is used up.
    };

    /// Make and destroy the contexts, the lights, the materials and the shadow map that all managers share.
    static void AllocateManagedContexts();
    static void DestroyManagedContexts();
    static RenderContext* GetContext(GRenderMode mode);

    /// What the render targets of cameras to come are made with: flag 2 with `flagTwo`, flag 1 with `flagOne`. The
    /// shadow quality and the clear colour are kept for content to come; this console clears only with the display's
    /// colour, and fits the shadow map to its casters.
    static void InitEnvironmentDefaults(bool flagTwo, bool flagOne, int32_t shadowQuality, Color clearColor);
    static uint32_t GetCameraTargetFlags() { return m_iCamera_RenderTargetFlags; }
    static int32_t GetShadowQuality() { return m_iShadow_Quality; }
    static Color GetDefaultClearColor() { return m_defaultClearColor; }

    /// The lists never shrink.
    void AllocateLists(const Capacities& capacities);
    void FreeLists();

    /// Empties it. Blended items are sorted by their distance from the frustum's near plane.
    void StartScene(const GFrustum& frustum);
    /// Without this, blended items are drawn in the order in which they came.
    void EndScene();
    bool IsEmpty() const { return m_opaque.IsEmpty() && m_sorted.IsEmpty(); }

    /// Without a world matrix they stand in world space. An item whose render mode is for the other kind is dropped.
    void AddRenderableItem(Geo& geo, const Matrix4* world, const SDrawStyle& style, const SGeoExtras& extras = {});
    void AddRenderableItem_PrimList(const RenderListInfo& list, int32_t primitives, const Matrix4* world,
                                    Texture* texture, const SDrawStyle& style);

    void AddPointLight(const Vector3& position, float range, Color color) { m_lights.AddPoint(position, range, color); }
    void AddDirectionalLight(const Vector3& direction, Color color) { m_lights.AddDirectional(direction, color); }

    /// Draws the shadow map, as GShadowCasters::Render does. The view is fitted to the casters themselves, so the
    /// camera's shadow distance changes nothing.
    void Render_ShadowMap_Casters(float /*shadowDistance*/, bool pictureBelow)
    {
        m_casters.Render(m_lights.GetDirection(), pictureBelow);
    }
    /// Draws into the current render target.
    void Render();

private:
    class Painter;

    static constexpr int32_t kOpaqueModeCount = 11;
    static constexpr int32_t kLightingCount = 3;
    static constexpr int32_t kMaterialCount = 7;
    static_assert(std::size(m_cLightingNames) == kLightingCount);

    struct SRenderableItem {
        SDrawStyle style;
        int32_t matrix = 0;  ///< Its place in the pool.
        Texture* texture = nullptr;

        SubGeo* part = nullptr;
        std::span<const Matrix4> bones;
        std::optional<Vector2> scroll;

        const RenderListInfo* list = nullptr;  ///< Where there is no part.
        int32_t primitives = 0;

        // A bucket is a chain of groups, one for each texture.
        SRenderableItem* nextInGroup = nullptr;
        SRenderableItem* nextGroup = nullptr;  ///< In a group's first item.
    };

    struct SRenderSort_Helper {
        float key;
        int32_t item;
    };

    using Buckets = SRenderableItem* [kLightingCount][kMaterialCount];

    /// A primitive list of a sorted mode, by the distance of its place from the near plane.
    void _AddRenderableItem_ZSort_PrimList(const RenderListInfo& list, int32_t primitives, const Matrix4* world,
                                           Texture* texture, const SDrawStyle& style);
    /// Nothing when there is nothing to draw, the mode is for geometries, or the matrix finds no room.
    std::optional<SRenderableItem> PrimListItem(const RenderListInfo& list, int32_t primitives, const Matrix4* world,
                                                Texture* texture, const SDrawStyle& style);

    /// The matrix's place in the pool; negative without memory.
    int32_t AllocateM16(const Matrix4* world);
    bool AddOpaque(const SRenderableItem& item);
    bool AddSorted(const SRenderableItem& item, float distance);
    float DistanceOf(const BBox& box, const Matrix4* world) const;

    static inline uint32_t m_iCamera_RenderTargetFlags = 1;
    static inline int32_t m_iShadow_Quality = 480;
    static inline Color m_defaultClearColor = Color::DarkCyan;

    GFrustum::Plane m_nearPlane;
    CFixedList<Matrix4> m_matrices;  ///< The identity comes first.
    CFixedList<SRenderableItem> m_opaque;
    Buckets m_buckets[kOpaqueModeCount] = {};
    CFixedList<SRenderableItem> m_sorted;
    CFixedList<SRenderSort_Helper> m_sortKeys;
    GLightMixer m_lights;
    GShadowCasters m_casters;
};
