// How items are drawn, and the contexts, lights and materials that they are drawn with.

#include "engine/services/render/GRenderMan.h"
#include "graphics/geometry/Geo.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "platform/core/ZRApp.h"

#include <array>
#include <utility>

namespace {

using enum GRenderMode;

// Maps each render mode, material and lighting kind to the state it is drawn with, and draws a
// manager's queued items with them. `AllocateManagedContexts` fills the shared globals from
// constant tables and `DestroyManagedContexts` empties them, so drawing has to fall between the
// two. `Render` sends the solid buckets, then the sorted items, then the overlaid buckets through
// one `Painter`. The `Painter` selects an item's context, lights and material, and skips a matrix,
// colour or wireframe setting that is already in force.
constexpr RenderStates Solid(RenderType type, uint32_t vertexFormat = kVertexAll)
{
    const bool indexedMesh = type == RenderType::Mesh || type == RenderType::SkinnedMesh;
    return {.type = type,
            .function = indexedMesh ? RenderFunc::Direct : RenderFunc::Indexed,
            .vertexFormat = vertexFormat,
            .cull = CullType::Clockwise,
            .depthTest = DepthTestType::LessOrEqual};
}

/// Seen from both sides, and hiding nothing.
constexpr RenderStates Unsorted(BlendType blend, RenderStates states)
{
    // Only colour is written, so whatever is drawn later is not tested against these surfaces.
    states.flags = kWriteColor;
    states.cull = CullType::None;
    states.blend = blend;
    return states;
}

// Unlike `Unsorted`, this leaves `flags` as `Solid` had them and relies on the items being drawn
// in the order of their sort keys.
constexpr RenderStates Sorted(RenderStates states)
{
    states.cull = CullType::None;
    states.blend = BlendType::Alpha;
    states.alphaTest = AlphaTestType::Greater;
    // With `Greater`, a pixel of alpha 10 is dropped and one of alpha 11 is blended.
    states.alphaReference = 10;
    return states;
}

constexpr RenderStates kRigid = Solid(RenderType::Mesh);
constexpr RenderStates kSkinned = Solid(RenderType::SkinnedMesh);
constexpr RenderStates kNormalsTextured = Solid(RenderType::Triangles, kVertexNormal | kVertexTexCoords);
constexpr RenderStates kColorsTextured = Solid(RenderType::Triangles, kVertexColor | kVertexTexCoords);

/// By GRenderMode.
constexpr RenderStates kStates[GRenderMan::kModeCount] = {
    kRigid,
    kRigid,
    kSkinned,
    Unsorted(BlendType::Additive, kRigid),
    Unsorted(BlendType::Additive, kSkinned),
    Solid(RenderType::Triangles, kVertexNormal),
    kNormalsTextured,
    kColorsTextured,
    Unsorted(BlendType::Additive, kColorsTextured),
    Unsorted(BlendType::Alpha, kColorsTextured),
    Solid(RenderType::Lines, kVertexColor),
    Sorted(kRigid),
    Sorted(kRigid),
    Sorted(kSkinned),
    Sorted(kNormalsTextured),
    Sorted(kColorsTextured),
};

// The order of drawing: these modes, then the sorted items, then the rest.
constexpr GRenderMode kSolidModes[] = {Static, Rigid, Skinned, Normals, NormalsTextured, ColorsTextured, Lines};
// These write no depth, so a solid surface drawn after them would cover them even from behind.
constexpr GRenderMode kOverlaidModes[] = {Additive, RigidGlow, SkinnedGlow, Blended};

/// By GMaterial.
constexpr struct {
    const char* name;
    PassType pass;
    // Set for two materials, which is all the room that `GShadowCasters` has for receivers.
    bool receivesShadows = false;
} kMaterials[] = {
    {"MatPrelit", PassType::Prelit, true},
    {"MatVertLit", PassType::VertexLit},
    {"MatPPLit", PassType::PixelLit},
    {"MatUnlit", PassType::Unlit},
    {"Refract", PassType::Refract},
    {"MatPrelitNoShad", PassType::Prelit},
    {"MatVertLit_Shadow", PassType::VertexLit, true},
};

RenderContext g_contexts[GRenderMan::kModeCount];
Material* g_materials[std::size(kMaterials)];
LightContext g_widgetLights;
// Holds no fixed light: `Painter::Draw` mixes its lights anew for each item with
// `GLighting::Character`.
LightContext g_characterLights;

/// By GLighting.
constexpr LightContext* kLightContexts[] = {nullptr, &g_widgetLights, &g_characterLights};

// The shadow map must exist by now, because `AddReceiver` hands its texture and view to the pass.
void CreateMaterials()
{
    ZRMaterialMgr& materials = *g_App->materialMgr;
    for (size_t i = 0; i < std::size(kMaterials); ++i) {
        const auto& [name, pass, receivesShadows] = kMaterials[i];
        g_materials[i] = receivesShadows ? materials.CreateMaterial(name, {pass, PassType::ShadowReceiver})
                                         : materials.CreateMaterial(name, pass);
        // Pass 0 is the material's own and pass 1 the shadow receiver, in the order of the list
        // given above.
        if (receivesShadows)
            GShadowCasters::AddReceiver(g_materials[i]->GetPass(1));
    }
}

void CreateLights()
{
    using enum LightType;
    ZRLightMgr& lights = *g_App->lightMgr;

    lights.CreateContext(&g_widgetLights, {}, std::array{Directional}, true);
    // `SetDirectionalLight` is not told which context it is for, so it stands between the creation
    // and the closing of this one. Each part of the normalized direction is about -0.577.
    GLightMixer::SetDirectionalLight(Vector3(-1.0f, -1.0f, -1.0f).Normalized(), Color::White);
    lights.CloseContext();

    lights.CreateContext(&g_characterLights, {}, std::array{Directional, Point, Point, Point}, true);
    lights.CloseContext();
}

}  // namespace

void GRenderMan::AllocateManagedContexts()
{
    for (int32_t mode = 0; mode < kModeCount; ++mode)
        g_App->render->CreateContext(&g_contexts[mode], kStates[mode]);
    GShadowCasters::CreateShadowMap();
    CreateMaterials();
    CreateLights();
}

void GRenderMan::DestroyManagedContexts()
{
    for (RenderContext& context : g_contexts)
        g_App->render->DestroyContext(&context);
    g_App->lightMgr->DestroyContext(&g_widgetLights);
    g_App->lightMgr->DestroyContext(&g_characterLights);
    // Deselected first, so that the renderer is not left with a current material that the loop
    // destroys.
    g_App->render->SetCurrentMaterial(nullptr);
    for (Material*& material : g_materials)
        g_App->materialMgr->DestroyMaterial(std::exchange(material, nullptr));
    // Comes after the materials, whose receiver passes point into the map's texture and view.
    GShadowCasters::DestroyShadowMap();
}

// The mode is not checked against `kModeCount`. The address stays the same for the whole run, but
// the context behind it is set up only between allocation and destruction.
RenderContext* GRenderMan::GetContext(GRenderMode mode)
{
    return &g_contexts[static_cast<int>(mode)];
}

/// Draws one manager's items, and remembers what it has set so that it need not set it again.
class GRenderMan::Painter {
public:
    explicit Painter(const GRenderMan& manager) : m_manager(manager) {}
    // Wireframe would otherwise outlast the last item and show in whatever is drawn next.
    ~Painter() { SetWireframe(false); }

    void DrawMode(GRenderMode mode)
    {
        for (const auto& ofLighting : m_manager.m_buckets[static_cast<int>(mode)]) {
            for (const SRenderableItem* bucket : ofLighting) {
                // A combination of lighting and material that has no items is a null entry.
                if (bucket)
                    DrawBucket(*bucket);
            }
        }
    }

    void DrawSorted()
    {
        for (const SRenderSort_Helper& key : m_manager.m_sortKeys) {
            const SRenderableItem& item = *m_manager.m_sorted.GetAt(key.item);
            // Neighbours in depth may differ in style, so the style is selected for each item and
            // not once for a run of them.
            Select(item.style);
            Draw(item);
        }
    }

private:
    /// The hardware is locked for the bucket: for geometries, once the first has loaded its state.
    void DrawBucket(const SRenderableItem& first)
    {
        Select(first.style);
        // The first item speaks for the bucket: either all are render lists or all are geometries.
        if (first.list)
            m_render.LockHardwareContext();
        // Groups are chained through their first items. If A has B in its group and C as the next
        // group, the order is A, B, C.
        for (const SRenderableItem* group = &first; group; group = group->nextGroup) {
            for (const SRenderableItem* item = group; item; item = item->nextInGroup) {
                Draw(*item);
                if (!m_render.GetLockStatus())
                    m_render.LockHardwareContext();
            }
        }
        m_render.UnlockHardwareContext();
    }

    void Select(const SDrawStyle& style)
    {
        // A material or lighting kind added to its enum without a table entry stops the build
        // here.
        static_assert(std::size(kMaterials) == kMaterialCount && std::size(kLightContexts) == kLightingCount);
        m_render.SetCurrentContext(GetContext(style.mode));
        g_App->lightMgr->SetCurrentContext(kLightContexts[static_cast<int>(style.lighting)]);
        m_render.SetCurrentMaterial(g_materials[static_cast<int>(style.material)]);
    }

    void Draw(const SRenderableItem& item)
    {
        const Matrix4& world = *m_manager.m_matrices.GetAt(item.matrix);
        // Indices are compared, not contents: for items with matrices 5, 5 and 7, the matrix is
        // set at the first 5 and at the 7.
        if (std::exchange(m_matrix, item.matrix) != item.matrix)
            m_render.SetCurrentL2W(world);
        SetColor(item.style);
        SetWireframe(item.style.wireframe);
        // The mix depends on where the item stands, so it cannot be shared by a bucket. It has to
        // come before `Scroll`, whose new lock delivers it.
        if (item.style.lighting == GLighting::Character)
            m_manager.m_lights._MixLight(world, item.part ? &item.part->GetBBox() : nullptr);
        Scroll(item.scroll);

        if (item.list) {
            m_render.SetCurrentTexture(item.texture);
            m_render.RenderListRender(item.list, item.primitives);
        } else if (item.bones.empty()) {
            m_render.Render(item.part);
        } else {
            m_render.Render(item.part, item.bones, true);
        }
    }

    void SetColor(const SDrawStyle& style)
    {
        const std::pair color{style.color, style.colorValue};
        // The colour starts out empty, which equals no pair, so the first item always sets it.
        if (std::exchange(m_color, color) != color)
            m_render.SetMasterColor(style.color);
    }

    void SetWireframe(bool on)
    {
        if (std::exchange(m_wireframe, on) != on)
            m_render.SetWireframe(on);
    }

    /// Locking again is also what takes the lights that were mixed for an item to the hardware. So an item that scrolls
    /// just as the one before it does is lit as that one is.
    void Scroll(const std::optional<Vector2>& scroll)
    {
        Vector2& current = m_render.GetCurrentMaterial()->GetPass(0).scroll;
        // An empty `scroll` never equals a vector, so an item without one always goes on, sets the
        // offset to zero and renews the lock. Of two items that scroll by (0.5, 0), the second
        // returns here.
        if (scroll == current)
            return;
        current = scroll.value_or(Vector2{});
        if (m_render.GetLockStatus())
            m_render.LockHardwareContext();
    }

    const GRenderMan& m_manager;
    ZRRender& m_render = *g_App->render;
    // No item has this index, so the first one always sets its matrix.
    int32_t m_matrix = -1;
    std::optional<std::pair<Color, float>> m_color;
    bool m_wireframe = false;
};

void GRenderMan::Render()
{
    if (IsEmpty())
        return;
    // One painter serves all the modes, so what it remembers carries over from one bucket to the
    // next.
    Painter painter(*this);
    for (const GRenderMode mode : kSolidModes)
        painter.DrawMode(mode);
    painter.DrawSorted();
    for (const GRenderMode mode : kOverlaidModes)
        painter.DrawMode(mode);
}
