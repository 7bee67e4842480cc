#include "engine/services/render/GShadowCasters.h"

#include "graphics/geometry/Geo.h"
#include "graphics/render/RenderListInfo.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Math.h"

#include <utility>

namespace {

constexpr uint16_t kMapWidth = 640;
constexpr uint16_t kMapHeight = 480;
constexpr Color kShadowOnWhite{200, 200, 200};

// The quad that puts a picture back lies between the near and far planes of its orthographic view.
constexpr uint32_t kQuadTriangles = 2;
constexpr float kQuadDepth = 1.0f;
constexpr float kQuadReach = 2.0f;

// The light's view: how much wider it is than the casters, and how far it reaches before and beyond them.
constexpr float kMargin = 1.05f;
constexpr float kReachBefore = 200.0f;
constexpr float kReachBeyond = 25.0f;

/// The picture of the cameras before this one, put aside while the shadow pass has the frame buffer.
///
/// Its copy also clears, so that the casters are drawn on nothing, as in the frame's first pass: the map would
/// otherwise take the picture for shadows. It comes back without its depth, which the map's own copy clears too.
struct Backdrop {
    std::unique_ptr<Texture> texture;
    _RenderTargetContext copy;
    _RenderTargetContext screen;  ///< Where the texture is drawn back, pixel for pixel.
    RenderContext quad;
    RenderListInfo corners;
};

struct ShadowMap {
    std::unique_ptr<Texture> texture;
    _RenderTargetContext target;
    RenderContext rigid;
    RenderContext skinned;
    CFixedList_Static<MaterialPass*, 2> receivers;
    bool blank = true;  ///< Nothing has been copied into the texture since it was last cleared.
    Backdrop backdrop;
};

ShadowMap* g_shadowMap = nullptr;

constexpr RenderStates CasterStates(RenderType type, DepthTestType depthTest)
{
    return {.type = type, .vertexFormat = kVertexAll, .cull = CullType::Clockwise, .depthTest = depthTest};
}

/// Grows `bounds` to hold a box that `placement` moves.
void Enclose(BBox& bounds, const BBox& box, const Matrix4& placement)
{
    Vector corners[BBox::kCornerCount];
    box.GetBoxPoints(corners);
    for (const Vector& corner : corners)
        bounds.ExpandIfNeeded(placement.TransformPoint(corner));
}

/// Clears the map in memory. Through the frame buffer, a copy that clears would also wipe the picture that the cameras
/// before this one drew, and would take that picture for the map.
void ClearMap(ShadowMap& map)
{
    if (!std::exchange(map.blank, true))
        g_App->renderTarget->ClearTexture(&map.target);
}

void CreateBackdrop(Backdrop& backdrop)
{
    ZRRender& render = *g_App->render;
    ZRRenderTarget& targets = *g_App->renderTarget;
    backdrop.texture = g_App->textureMgr->CreateTexture(
        "Backdrop", {.width = kMapWidth, .height = kMapHeight, .target = _TEXTURE_TARGET::Render, .keepData = true});
    targets.CreateContext(&backdrop.copy, {.type = RenderTargetType::Texture,
                                           .width = kMapWidth,
                                           .height = kMapHeight,
                                           .clearAfterCopy = true,
                                           .textureKind = _TEXTURE_TARGET::Render,
                                           .texture = backdrop.texture.get()});
    targets.CreateContext(&backdrop.screen,
                          {.depthFlags = kTargetNoDepth, .farZ = kQuadReach, .width = kMapWidth, .height = kMapHeight});

    render.CreateContext(&backdrop.quad, {.type = RenderType::Triangles,
                                          .function = RenderFunc::Indexed,
                                          .vertexFormat = kVertexColor | kVertexTexCoords,
                                          .flags = kWriteColor});
    RenderContext* before = render.SetCurrentContext(&backdrop.quad);
    RenderListInfo& corners = backdrop.corners;
    if (render.RenderListCreate(&corners, kQuadTriangles)) {
        const float right = kMapWidth;
        const float bottom = kMapHeight;
        const std::pair<Vector3, Vector2> vertices[] = {
            {{0, 0, kQuadDepth}, {0, 0}},          {{0, bottom, kQuadDepth}, {0, 1}},
            {{right, bottom, kQuadDepth}, {1, 1}}, {{right, bottom, kQuadDepth}, {1, 1}},
            {{right, 0, kQuadDepth}, {1, 0}},      {{0, 0, kQuadDepth}, {0, 0}},
        };
        uint32_t vertex = 0;
        for (const auto& [position, uv] : vertices) {
            corners.SetPosition(vertex, position);
            corners.SetColor(vertex, Color::White);
            corners.SetTexCoords(vertex++, uv);
        }
        render.RenderListEnd(&corners);
    }
    render.SetCurrentContext(before);
}

void DestroyBackdrop(Backdrop& backdrop)
{
    if (backdrop.corners.buffer)
        g_App->render->RenderListDestroy(&backdrop.corners);
    g_App->render->DestroyContext(&backdrop.quad);
    g_App->renderTarget->DestroyContext(&backdrop.copy);
    g_App->renderTarget->DestroyContext(&backdrop.screen);
}

/// A copy needs no frame begun: it takes its rectangle whatever the viewport.
void PutAside(Backdrop& backdrop)
{
    g_App->renderTarget->SetCurrentContext(&backdrop.copy);
    g_App->renderTarget->EndFrame();
}

/// Opaque and unlit, white times the picture: every pixel gets its colour and alpha back unchanged.
void PutBack(Backdrop& backdrop)
{
    ZRRender& render = *g_App->render;
    ZRRenderTarget& targets = *g_App->renderTarget;
    targets.SetCurrentContext(&backdrop.screen);
    targets.BeginFrame();
    render.SetCurrentContext(&backdrop.quad);
    render.SetCurrentMaterial(nullptr);
    render.ClearCurrentL2W();
    render.SetCurrentTexture(backdrop.texture.get());
    render.SetCurrentTextureWrapMode(_TEXTURE_WRAP_MODE::Clamp);
    render.RenderListRender(&backdrop.corners, kQuadTriangles);
    targets.EndFrame();
}

}  // namespace

void GShadowCasters::CreateShadowMap()
{
    ShadowMap& map = *(g_shadowMap = new ShadowMap);
    g_App->render->CreateContext(&map.rigid, CasterStates(RenderType::Mesh, DepthTestType::Less));
    g_App->render->CreateContext(&map.skinned, CasterStates(RenderType::SkinnedMesh, DepthTestType::LessOrEqual));
    map.texture = g_App->textureMgr->CreateTexture(
        "ShadowMap", {.width = kMapWidth, .height = kMapHeight, .target = _TEXTURE_TARGET::Render, .keepData = true});
    g_App->renderTarget->CreateContext(&map.target, {.type = RenderTargetType::Texture,
                                                     .function = RenderTargetFunc::CustomOrtho,
                                                     .fieldOfView = Math::Pi / 3.4f,
                                                     .nearZ = 0.1f,
                                                     .farZ = 1000.0f,
                                                     .width = kMapWidth,
                                                     .height = kMapHeight,
                                                     .clearAfterCopy = true,
                                                     .textureKind = _TEXTURE_TARGET::Render,
                                                     .texture = map.texture.get()});
    CreateBackdrop(map.backdrop);
}

void GShadowCasters::DestroyShadowMap()
{
    DestroyBackdrop(g_shadowMap->backdrop);
    g_App->render->DestroyContext(&g_shadowMap->rigid);
    g_App->render->DestroyContext(&g_shadowMap->skinned);
    g_App->renderTarget->DestroyContext(&g_shadowMap->target);
    delete std::exchange(g_shadowMap, nullptr);
}

void GShadowCasters::AddReceiver(MaterialPass& pass)
{
    pass.texture = g_shadowMap->texture.get();
    pass.color = kShadowOnWhite;
    pass.projector = &g_shadowMap->target.view;
    pass.projectionKind = ProjectionKind::Orthographic;
    g_shadowMap->receivers.Append(&pass);
}

void GShadowCasters::Clear()
{
    for (auto& casters : m_casters)
        casters.Clear();
    m_any = false;
}

void GShadowCasters::FreeLists()
{
    for (auto& casters : m_casters)
        casters.Destroy();
    m_any = false;
    m_bounds.Reset();
}

void GShadowCasters::Add(GRenderMode mode, SubGeo& part, std::span<const Matrix4> bones, const Matrix4& world)
{
    m_any = true;
    if (const auto index = static_cast<int32_t>(mode); index < kSolidModeCount)
        m_casters[index].Append({&part, bones, world});
}

void GShadowCasters::Render(const Vector3& direction, bool pictureBelow)
{
    ZRRenderTarget& targets = *g_App->renderTarget;
    targets.SetCurrentContext(&g_shadowMap->target);
    if (!m_any && pictureBelow) {
        ClearMap(*g_shadowMap);
        return;
    }
    // The map's copy clears what it is drawn over, which would leave a later camera only its own picture.
    if (pictureBelow) {
        PutAside(g_shadowMap->backdrop);
        targets.SetCurrentContext(&g_shadowMap->target);
    }
    targets.BeginFrame();
    if (m_any) {
        BuildLightViewProj(direction);
        DrawCasters();
    }
    targets.EndFrame();
    g_shadowMap->blank = false;
    if (pictureBelow)
        PutBack(g_shadowMap->backdrop);
}

void GShadowCasters::BuildLightViewProj(const Vector3& direction) const
{
    Vector3 middle;
    m_bounds.GetMidpoint(&middle);
    const Matrix4 view = Matrix4::LookAt(middle, Vector3::YAXIS, middle + direction).Transposed();

    BBox seen;
    Enclose(seen, m_bounds, view);
    const Vector3 size = seen.GetMax() - seen.GetMin();
    const float width = size.x * kMargin;
    const float height = size.y * kMargin;

    for (MaterialPass* receiver : g_shadowMap->receivers) {
        receiver->orthoWidth = Saturate(width);
        receiver->orthoHeight = Saturate(height);
    }
    g_App->renderTarget->SetViewMatrix(view);
    g_App->renderTarget->SetProjectionMat(
        Matrix4::Ortho(height / 2, -height / 2, -width / 2, width / 2, -kReachBefore, kReachBeyond + size.z));
}

void GShadowCasters::DrawCasters()
{
    ZRRender& render = *g_App->render;
    render.SetCurrentMaterial(g_App->materialMgr->GetMaterial("MatUnlit"));
    LightContext* lights = g_App->lightMgr->SetCurrentContext(nullptr);
    m_bounds.Reset();

    for (int32_t mode = 0; mode < kSolidModeCount; ++mode) {
        const bool skinned = static_cast<GRenderMode>(mode) == GRenderMode::Skinned;
        render.SetCurrentContext(skinned ? &g_shadowMap->skinned : &g_shadowMap->rigid);
        for (const auto& [part, bones, world] : m_casters[mode]) {
            render.SetCurrentL2W(world);
            if (bones.empty())
                render.Render(part);
            else
                render.Render(part, bones, false);
            Enclose(m_bounds, part->GetBBox(), world);
        }
    }
    g_App->lightMgr->SetCurrentContext(lights);
}
