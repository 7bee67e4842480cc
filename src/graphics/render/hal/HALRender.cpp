/*
 * Turns the current context, material, lights, target and matrix into GX state, and draws meshes
 * and render lists with it. The setters only store values; SetPipelineState loads what a batch
 * shares, and SetL2W what changes with each item. Meshes then go through m_drawEntry to the draw
 * function of the render context, while render lists put their own colour recipe on top. The
 * constructor needs the timer and the light manager, and Init the texture and material managers.
 */
#include "graphics/render/hal/HALRender.h"

#include "graphics/geometry/Geo.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/render/hal/GXConversions.h"
#include "graphics/render/hal/HALRenderTarget.h"
#include "graphics/render/hal/LightParams.h"
#include "graphics/render/hal/Skinning.h"
#include "graphics/render/hal/TevStages.h"
#include "graphics/render/hal/WiiLightContext.h"
#include "graphics/render/hal/WiiRenderContext.h"
#include "graphics/texture/HALTexture.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/graphics/GX.h"
#include "host/os/OSMemory.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kDeformTimer = "Deform";
constexpr const char* kOwnTextureSet = "g_TexSet";
// At 20 sixths, points and lines are about 3.3 pixels wide.
constexpr uint8_t kPointAndLineSize = 20;  // sixths of a pixel
constexpr uint32_t kSpriteFormat = kVertexColor | kVertexTexCoords;

/// What ClearCurrentL2W sets.
Matrix4 s_Identity;

const _RenderTargetContext& Target()
{
    // A render target must be current before anything is drawn or the hardware context is locked,
    // because the pointer is dereferenced unchecked.
    return *g_App->renderTarget->GetCurrentContext();
}

/// Vertex colour times texture, whatever the material and the lights are.
void SetRenderListRecipe()
{
    SetUnlitChannels();
    GXSetNumTevStages(1);
    GXSetTevOp(0, GXTevMode::Modulate);
    GXSetTevOrder(0, 0, 0, GXChannel::ColorAlpha0);
}

void SetArrays(const uint8_t* vertices, const VertexLayout& layout)
{
    // The attributes are interleaved: each array starts at its offset in the first slot and steps
    // by a whole slot. With slots of 24 bytes and the colour at 12, vertex 2 has its colour at 12
    // + 2 * 24 = 60.
    GXSetArray(GXAttr::Position, vertices, layout.slotSize);
    GXSetArray(GXAttr::Normal, vertices + layout.normal, layout.slotSize);
    GXSetArray(GXAttr::Color0, vertices + layout.color, layout.slotSize);
    GXSetArray(GXAttr::TexCoord0, vertices + layout.texCoords, layout.slotSize);
}

}  // namespace

HALRender::HALRender()
{
    g_App->timer->TimerCreate(kDeformTimer);
    // Without types the context gets no lights. Its plan stands in whenever no light context is
    // current, so that SetPipelineState has one to read in that case too.
    g_App->lightMgr->CreateContext(&m_noLights, {}, {}, false);
}

HALRender::~HALRender()
{
    // The timer service may already be gone here, but the light manager is used unchecked and must
    // outlive this object.
    if (g_App->timer)
        g_App->timer->TimerRemove(kDeformTimer);
    g_App->lightMgr->DestroyContext(&m_noLights);
    DestroyContext(m_builtInContext);
    g_NullTexture = nullptr;
}

bool HALRender::Init()
{
    ZRTextureMgr& textures = *g_App->textureMgr;
    m_nullTexture = textures.CreateNULLTexture("null");
    m_texture = g_NullTexture = m_nullTexture.get();
    s_Identity = Matrix4::MIDENTITY;

    GXSetPointSize(kPointAndLineSize, 0);
    GXSetLineWidth(kPointAndLineSize, 0);
    SetVertexFormat();

    CreateContext(m_builtInContext,
                  {.vertexFormat = kVertexColor, .cull = CullType::Clockwise, .depthTest = DepthTestType::LessOrEqual});
    m_material = m_unlitMaterial = g_App->materialMgr->CreateMaterial("corva_internal_unlit_material", PassType::Unlit);

    auto texture = textures.CreateTexture("fbtex", {.width = 512, .height = 256, .target = _TEXTURE_TARGET::Render});
    m_frameBufferTexture = texture.get();
    if (TextureSet* set = textures.CreateTextureSet(kOwnTextureSet))
        set->Pin();
    return textures.AddTextureToSet(kOwnTextureSet, std::move(texture));
}

bool HALRender::Shutdown()
{
    // Unloading a set looks at the textures of every model, and untextured ones hold the null texture.
    const bool unloaded = g_App->textureMgr->UnloadTextureSet(kOwnTextureSet);
    m_texture = g_NullTexture = nullptr;
    m_nullTexture.reset();
    return unloaded;
}

void HALRender::SetVertexFormat()
{
    using enum GXAttr;
    using enum GXCompCount;
    using enum GXCompType;
    constexpr struct {
        int format;
        GXAttr attribute;
        GXCompCount count;
        GXCompType type;
        // The stored integer is divided by 2 to this power: with 1, as in format 5, a stored 3 is
        // read as 1.5.
        uint8_t fractionBits = 0;
    } kAttributes[] = {
        // clang-format off
        {0, Position, PositionXYZ, F32}, {0, Color0, ColorRGBA, RGBA8}, {0, TexCoord0, TexCoordST, F32},
        {0, Normal, NormalXYZ, F32},
        {4, Position, PositionXYZ, F32}, {4, Color0, ColorRGB, RGB8},   {4, TexCoord0, TexCoordST, F32},
        {5, Position, PositionXYZ, S16}, {5, Color0, ColorRGB, RGB8},   {5, TexCoord0, TexCoordST, S16, 1},
        {6, Position, PositionXYZ, S16}, {6, Color0, ColorRGBA, RGBA8}, {6, TexCoord0, TexCoordST, F32},
        {6, TexCoord1, TexCoordST, F32},
        {7, Position, PositionXYZ, S16},                                {7, TexCoord0, TexCoordST, U16},
        // clang-format on
    };
    for (const auto& a : kAttributes)
        GXSetVtxAttrFmt(a.format, a.attribute, a.count, a.type, a.fractionBits);
}

void HALRender::CreateContext(RenderContext& context, const RenderStates& states)
{
    context = {states, new WiiRenderContext(states)};
}

void HALRender::DestroyContext(RenderContext& context)
{
    // The next draw would go through the console part that is deleted here: the built-in context takes over.
    if (m_context == &context)
        SetCurrentContext(nullptr);
    delete std::exchange(context.console, nullptr);
}

void HALRender::ClearCurrentL2W()
{
    m_localToWorld = s_Identity;
}

// Null would leave the next draw without a context or a material to go through.
RenderContext* HALRender::SetCurrentContext(RenderContext* context)
{
    return std::exchange(m_context, context ? context : &m_builtInContext);
}

Material* HALRender::SetCurrentMaterial(Material* material)
{
    return std::exchange(m_material, material ? material : m_unlitMaterial);
}

void HALRender::LockHardwareContext()
{
    // While the lock holds, unskinned parts and render lists skip this step. A context, material
    // or light context made current after it is therefore not fully loaded until the next unlocked
    // draw, skinned draw or new lock.
    SetPipelineState();
    m_locked = true;
}

void HALRender::Render(const SubGeo& part)
{
    if (!m_locked)
        SetPipelineState();
    // The matrix belongs to the single item, so it is loaded even while locked. m_drawEntry is
    // still the one that the last SetPipelineState chose.
    SetL2W();
    (this->*m_drawEntry)(part, m_context->console->draw);
}

void HALRender::Render(SubGeo& part, std::span<const Matrix4> bones, bool deform)
{
    SetPipelineState();
    SetL2W();
    if (deform) {
        g_App->timer->TimerStart(kDeformTimer);
        DeformMesh(part.GetMesh(), bones);
        g_App->timer->TimerStop(kDeformTimer);
    }
    (this->*m_drawEntry)(part, m_context->console->drawSkinned);
}

void HALRender::RenderListCreate(RenderListInfo& list, uint32_t primitives) const
{
    const WiiRenderContext& context = *m_context->console;
    const size_t vertices = size_t{primitives} * context.verticesPerPrimitive;
    list = {.layout = context.layout};
    list.buffer =
        static_cast<uint8_t*>(g_App->secondHeap->InternalMallocAligned(vertices * list.layout.slotSize, kAlign32));
    // The capacities are filled in only after this check, so a list whose allocation failed does
    // not claim room that it lacks.
    if (!list.buffer)
        return;
    list.primitiveCapacity = primitives;
    list.vertexCapacity = static_cast<uint32_t>(vertices);
    // Primitives that are never written have all their corners at the origin, and so cover nothing
    // when they are drawn.
    std::memset(list.buffer, 0, list.BufferSize());
}

void HALRender::RenderListDestroy(RenderListInfo& list) const
{
    if (g_App->secondHeap)
        g_App->secondHeap->Free(list.buffer);
    list = {};
}

void HALRender::RenderListEnd(const RenderListInfo& list, uint32_t first, uint32_t count) const
{
    const size_t primitiveSize = m_context->console->verticesPerPrimitive * list.layout.slotSize;
    // The graphics processor reads vertices from main memory, so what the processor wrote must
    // leave its cache before the draw. With three vertices of 24 bytes a primitive takes 72 bytes:
    // a first of 10 and a count of 4 flush 288 bytes from offset 720.
    if (count == 0)
        DCFlushRange(list.buffer, list.BufferSize());
    else
        DCFlushRange(list.buffer + first * primitiveSize, count * primitiveSize);
}

void HALRender::RenderListRender(const RenderListInfo& list, uint32_t count, uint32_t first)
{
    SetL2W();
    if (!m_locked)
        SetPipelineState();
    // This must follow SetPipelineState, whose colour stages are made for the material and would
    // replace the recipe.
    SetRenderListRecipe();
    if (m_context->type != RenderType::Triangles)
        return;

    const WiiRenderContext& context = *m_context->console;
    const uint32_t capacity = list.vertexCapacity / context.verticesPerPrimitive;
    // Clamping first to the capacity keeps the subtraction below from wrapping around. In a sprite
    // list of 30 vertices, three to a primitive, the capacity is 10: a first of 4 and a count of 8
    // draw min(8, 6) = 6 primitives, or 18 vertices, and a first of 12 draws nothing.
    first = context.vertexFormat == kSpriteFormat ? std::min(first, capacity) : 0;
    const uint32_t vertexCount = std::min(count, capacity - first) * context.verticesPerPrimitive;
    if (vertexCount == 0)
        return;

    // The recipe always multiplies by a texture, so a list without one must not inherit the last draw's.
    LoadFirstTexture(context.vertexFormat & kVertexTexCoords ? *m_texture : *m_nullTexture, m_wrapMode);
    // The arrays themselves start at the first wanted primitive, so the index sequence needs no
    // offset.
    SetArrays(list.buffer + size_t{first} * context.verticesPerPrimitive * list.layout.slotSize, list.layout);
    GXBegin(GXPrimitive::Triangles, kFloatVertices, vertexCount);
    GXWriteIndexSequence(vertexCount);
}

void HALRender::LoadFirstTexture(Texture& texture, _TEXTURE_WRAP_MODE wrapMode) const
{
    // The mark makes HALRenderTarget::EndFrame copy the picture into this texture; in frames that
    // do not draw with it the copy is saved.
    if (&texture == m_frameBufferTexture)
        g_App->renderTarget->GetHAL()->MarkFrameBufferUsed();
    HALTexture* picture = texture.GetHAL() ? texture.GetHAL() : m_nullTexture->GetHAL();
    picture->Load(0, ToGX(wrapMode));
}

void HALRender::SetPipelineState()
{
    const _RenderTargetContext& target = Target();
    GXSetProjection(HostMatrix::From(target.projection).m,
                    target.IsPerspective() ? GXProjectionType::Perspective : GXProjectionType::Orthographic);
    m_context->console->Load(target.HasDepth());

    LightContext* lights = g_App->lightMgr->GetCurrentContext();
    const WiiLightContext& plan = *(lights ? lights : &m_noLights)->console;
    SetLightParams(*m_material, lights, target.view);
    SetTevStages(*m_material, *m_context->console, plan);
    // The choice is made once here, so that drawing a part need not look at the light plan again.
    m_drawEntry = plan.specular ? &HALRender::DrawSpecular : &HALRender::Draw;
}

void HALRender::SetL2W() const
{
    // The engine's vectors are rows, so the matrix on the left applies first: local to world, then
    // world to view.
    const Matrix4 localToView = m_localToWorld * Target().view;
    const HostMatrix matrix = ToGX(localToView);
    GXLoadPosMtxImm(matrix.m, GXPosMtx::Matrix0);
    GXLoadNrmMtxImm(matrix.m, GXPosMtx::Matrix0);
    LoadPassMatrices(*m_material, m_localToWorld, localToView);
}

void HALRender::DrawSpecular(const SubGeo& part, DrawFunction draw)
{
    // This is asked again because a locked batch keeps this entry even if the light context has
    // since been taken away.
    if (const LightContext* lights = g_App->lightMgr->GetCurrentContext()) {
        Vector3 middle;
        part.GetBBox().GetMidpoint(&middle);
        // Point lights are aimed once for the whole part, at the middle of its bounding box in
        // world space. This has to happen before the part is drawn.
        AimPointLights(*lights, m_localToWorld.TransformPoint(middle), Target().view);
    }
    Draw(part, draw);
}
