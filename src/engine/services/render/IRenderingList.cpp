/*
 * Gathers what one camera is to show and passes it on: 3D items go to the main, sky or widget
 * manager and wait there, while 2D items go straight to the shared GUI. Start opens the list for a
 * frame, submissions follow, EndList closes the managers that sort, and the engine draws them.
 * Most 3D meshes pass through Submit, which works on a copy of the mesh's style; patches fill
 * their mesh first when it is out of date. Pushed render states are stored once each, and the
 * stack holds pointers to them.
 */
#include "engine/services/render/IRenderingList.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/spline/GBSPatch.h"
#include "engine/objects/view/GLight.h"
#include "engine/services/render/GSplinePatch.h"
#include "engine/services/render/IMesh.h"
#include "graphics/texture/Texture.h"
#include "platform/util/math/Matrix3.h"

namespace {

constexpr GRenderMan::Capacities kMainCapacities{.opaque = 1024, .sorted = 256};
constexpr GRenderMan::Capacities kSideCapacities{.opaque = 8, .sorted = 2};

GGuiMan::Blend QuadBlendOf(const IRenderState* state)
{
    // Both factors must be kOne before the flags matter. Flags of 0x21 with both factors kOne give
    // Subtractive, since only the bit 0x20 is tested; a missing state or any other factor gives
    // Alpha.
    if (!state || state->sourceBlend != IRenderState::kOne || state->destinationBlend != IRenderState::kOne)
        return GGuiMan::Blend::Alpha;
    return state->flags & IRenderState::kSubtract ? GGuiMan::Blend::Subtractive : GGuiMan::Blend::Additive;
}

/// Where `matrix` puts a quad's corner: its position, then each axis, added in that order. The order decides the last
/// bit, so a quad does not share Matrix3::TransformPoint, which adds the position last.
Vector2 PlaceCorner(const Matrix3& matrix, float x, float y)
{
    return {matrix[2].x + x * matrix[0].x + y * matrix[1].x, matrix[2].y + x * matrix[0].y + y * matrix[1].y};
}

}  // namespace

void IRenderingList::AllocateLists()
{
    m_main.AllocateLists(kMainCapacities);
    m_widget.AllocateLists(kSideCapacities);
    m_skybox.AllocateLists(kSideCapacities);
}

void IRenderingList::FreeLists()
{
    for (GRenderMan* manager : {&m_main, &m_widget, &m_skybox})
        manager->FreeLists();
}

void IRenderingList::Start(int32_t slot, const Matrix4& camera, IRenderTarget& target, const GFrustum& frustum)
{
    m_inUse = true;
    m_slot = slot;
    m_camera = camera;
    m_target = &target;
    // The stack points into this list of states, so both are emptied together. The post effects
    // are not reset and carry over until they are set again.
    m_states.Clear();
    m_stateDepth = 0;

    AllocateLists();
    for (GRenderMan* manager : {&m_main, &m_widget, &m_skybox})
        manager->StartScene(frustum);
}

void IRenderingList::BeginSky(const Vector3& origin)
{
    m_skyOrigin = origin;
    // Each BeginSky needs its EndSky, because neither Start nor EndList lowers this flag.
    m_inSky = true;
}

void IRenderingList::EndList()
{
    // The sky is not sorted: its layers are drawn in the order in which the scene has them.
    m_main.EndScene();
    m_widget.EndScene();
}

void IRenderingList::AddLight(const GFn_Light& light, const GFn_Transform& transform)
{
    // A point light uses the position and the x of the scale, a directional one only the frame's
    // third axis. Other kinds add nothing. Lights go to the main manager even between BeginSky and
    // EndSky.
    const Matrix4 frame = transform.GetOrientation_Final();
    const Color color = Color::FromPacked(light.Data().color);
    if (light.Data().kind == GLightKind::Point)
        m_main.AddPointLight(frame.Position(), transform.GetScale().x, color);
    else if (light.Data().kind == GLightKind::Directional)
        m_main.AddDirectionalLight(frame.Axis(2), color);
}

GRenderMan& IRenderingList::ManagerFor(IMesh& mesh)
{
    // Taking the flag also clears it, so this must run just once per submission. The flag wins
    // over the sky.
    if (mesh.TakeWidgetFlag())
        return m_widget;
    return m_inSky ? m_skybox : m_main;
}

bool IRenderingList::Submit(IMesh& mesh, const Matrix4* world, const SGeoExtras& extras, bool skinned)
{
    if (!m_inUse)
        return false;
    // This comes after the test for use, so a mesh refused by an idle list keeps its widget flag
    // for a later submission.
    GRenderMan& manager = ManagerFor(mesh);
    // A copy, so that the changes below hold for this submission and leave the mesh's own settings
    // alone.
    SDrawStyle style = mesh.getMeshSpec();
    if (mesh.IsDynamic()) {
        if (mesh.UsesLocalLight())
            style.lighting = GLighting::Widget;
        // Bones and box are not passed on for a dynamic mesh, and its mode stays its own even in a
        // skinned submission.
        manager.AddRenderableItem_PrimList(*mesh.getMeshInfo(), mesh.getNumberOfPrimitives(), world,
                                           extras.firstTexture.value_or(nullptr), style);
    } else if (Geo* geo = mesh.GetGeo()) {
        if (skinned)
            style.mode = GRenderMode::Skinned;
        manager.AddRenderableItem(*geo, world, style, extras);
    }
    // A mesh that is bound to nothing adds no item but still gets true.
    return true;
}

bool IRenderingList::AddRenderingObject(IMesh& mesh)
{
    Submit(mesh, nullptr, {});
    return false;
}

bool IRenderingList::AddRenderingObject(IMesh& mesh, const Matrix4& world)
{
    Submit(mesh, &world, {});
    return false;
}

bool IRenderingList::AddRenderingObject(IMesh& mesh, const ITexture& texture)
{
    // An empty handle still counts as a given texture, one that is null, which differs from the
    // forms that leave the field unset.
    return Submit(mesh, nullptr, {.firstTexture = texture.Get()});
}

bool IRenderingList::AddRenderingObject(IMesh& mesh, const Matrix4& world, const ITexture& texture)
{
    return Submit(mesh, &world, {.firstTexture = texture.Get()});
}

bool IRenderingList::AddRenderingObject_Skinned(IMesh& mesh, const Matrix4& world, const ITexture& texture,
                                                std::span<const Matrix4> bones, const BBox& box)
{
    return Submit(mesh, &world, {.firstTexture = texture.Get(), .bones = bones, .box = &box}, true);
}

// The manager is chosen here without ManagerFor, so a patch does not use up its mesh's widget
// flag. When `dirty` is false the mesh must already be a filled dynamic one, since its vertex list
// is dereferenced.
bool IRenderingList::AddRenderingObject_Patch(const GSplinePatch& patch, int32_t divisions, IMesh& mesh,
                                              const Matrix4& world, const ITexture& texture, float r, float g, float b,
                                              float alpha, bool& dirty)
{
    if (!m_inUse || divisions <= 0)
        return false;
    if (dirty) {
        const auto vertexAt = [&](const Vector2& along) {
            return IVertex{.position = patch.PositionAt(along), .normal = patch.NormalAt(along), .texCoords = along};
        };
        if (!Tessellate(mesh, divisions, kWithPosition | kWithTexCoords | kWithNormal, vertexAt))
            return false;
        // These follow the filling because binding a mesh resets its colour and lighting. The flag
        // is cleared last, so a failed filling is tried again at the next call.
        mesh.setMaterialColor(r, g, b, alpha, 1.0f);
        mesh.useLocalLight(true);
        dirty = false;
    }

    Texture* picture = texture.Get();
    const bool blended = picture && picture->HasAlphaChannel();
    SDrawStyle style = mesh.getMeshSpec();
    if (mesh.UsesLocalLight())
        style.lighting = GLighting::Widget;
    // This replaces the mesh's own mode, so its glow has no effect here. Without a texture the
    // patch takes the unsorted mode but keeps the mesh's wireframe and shadow settings.
    style.mode = blended ? GRenderMode::SortedNormalsTextured : GRenderMode::NormalsTextured;
    if (picture && !blended) {
        // An opaque texture draws the patch solid, and without a shadow, whatever its mesh asks for.
        style.wireframe = false;
        style.castShadow = false;
    }
    (m_inSky ? m_skybox : m_main)
        .AddRenderableItem_PrimList(*mesh.getMeshInfo(), mesh.getNumberOfPrimitives(), &world, picture, style);
    return true;
}

bool IRenderingList::AddRenderingObject_2DMesh(IMesh& mesh, const Matrix3& matrix, const ITexture& texture,
                                               int32_t priority)
{
    // A geometry has no list of primitives for the sprite to draw: it is refused rather than drawn through nothing.
    if (!m_inUse || !mesh.IsDynamic())
        return false;
    // Only the source factor of the top state counts here, whereas quads are judged by both
    // factors of the state in their style.
    const bool additive = m_stateDepth > 0 && m_stateStack[m_stateDepth - 1]->sourceBlend == IRenderState::kOne;
    // The GUI is given triangles: 12 vertices make 4.
    g_guiMan.AddMesh(*mesh.getMeshInfo(), mesh.getNumberOfVertices() / 3, matrix, priority, texture.Get(),
                     additive ? GGuiMan::Blend::Additive : GGuiMan::Blend::Alpha);
    return true;
}

bool IRenderingList::AddRenderingObject_Patch2D(const GFn_BSPatch2D& patch, const GLine*, const Matrix3& matrix)
{
    const int32_t divisions = patch.GetNumDivs();
    if (!m_inUse || divisions <= 0)
        return false;

    IMesh& mesh = *patch.GetMesh();
    if (patch.IsDirty()) {
        Color color = Color::FromPacked(patch.GetColor());
        // The patch's alpha, scaled from 1 to 255, replaces the one in the packed colour.
        color.a = static_cast<uint8_t>(Saturate(255.0f * patch.GetAlpha()));
        const GBSPatch2D::Projection mode = patch.GetProjectionMode();
        const GSplinePatch& surface = patch.GetPatch();
        const auto vertexAt = [&](const Vector2& along) {
            const Vector3 position = surface.PositionAt(along);
            // Stretched maps the patch's own parameters onto the unit square, so the texture
            // follows the surface. The other modes work from the computed position.
            const Vector2 uv = mode == GBSPatch2D::Projection::Stretched
                                   ? patch.CalculateUV({along.x, along.y, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, mode)
                                   : patch.CalculateUV(position, {}, {}, mode);
            return IVertex{.position = position, .texCoords = uv, .color = color};
        };
        if (!Tessellate(mesh, divisions, kWithPCU, vertexAt))
            return false;
        mesh.useLocalLight(true);
    }
    g_guiMan.AddMesh(*mesh.getMeshInfo(), mesh.getNumberOfVertices() / 3, matrix, patch.GetPriority(),
                     patch.Data().texture.Get(), GGuiMan::Blend::Alpha);
    return true;
}

bool IRenderingList::AddRenderingObject_Text(std::string_view text, const Vector2& position, int32_t priority,
                                             const ITextStyle& style)
{
    if (text.empty())
        return false;
    g_guiMan.AddText(priority, text, position, style);
    return true;
}

bool IRenderingList::AddRenderingObject_2D(std::string_view name, const IRect& area, const IRect& texCoords,
                                           Color color, const IQuadStyle& style)
{
    const auto corner = [&](Vector2 IRect::*side, Vector2 IRect::*end) {
        return IVertex{.position = {(area.*side).x, (area.*end).y, 0.0f},
                       .texCoords = {(texCoords.*side).x, (texCoords.*end).y},
                       .color = color};
    };
    // An area from (10, 20) to (110, 70) gives (10, 20), (110, 20), (10, 70) and (110, 70): top
    // left, top right, bottom left, bottom right.
    const IQuad quad{corner(&IRect::min, &IRect::min), corner(&IRect::max, &IRect::min),
                     corner(&IRect::min, &IRect::max), corner(&IRect::max, &IRect::max)};
    AddRenderingObject_2D(name, quad, nullptr, style);
    return false;
}

bool IRenderingList::AddRenderingObject_2D(std::string_view name, IQuad quad, const Matrix3* matrix,
                                           const IQuadStyle& style)
{
    if (!m_inUse)
        return false;
    // The quad came by value, so the caller's corners stay as they were. Without a matrix they are
    // used as they are.
    if (matrix) {
        for (IVertex& vertex : quad) {
            const Vector2 placed = PlaceCorner(*matrix, vertex.position.x, vertex.position.y);
            vertex.position = {placed.x, placed.y, vertex.position.z};
        }
    }
    g_guiMan.AddQuad(name, quad, style.priority, style.texture.Get(), QuadBlendOf(style.state), style.repeat);
    return true;
}

void IRenderingList::PushRenderState(const IRenderState& state)
{
    // An equal state is reused, so pushing the same one many times in a frame takes up a single
    // entry.
    const int32_t known = m_states.IndexOf(state);
    const IRenderState* entry = known >= 0 ? m_states.GetAt(known) : m_states.Append(state);
    if (entry && m_stateDepth < kMaxStateDepth)
        m_stateStack[m_stateDepth++] = entry;
}

void IRenderingList::PopRenderState()
{
    // A pop on an empty stack is ignored. The state itself stays stored until the next Start.
    if (m_stateDepth > 0)
        --m_stateDepth;
}
