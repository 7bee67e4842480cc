/*
 * Feeds the GUI into the 2D renderer's sprite list. Meshes and quads are entered as soon as they
 * are added, under kSpriteClass, by which StartScene finds and removes them again. Texts go to the
 * font service instead, which Render runs once the frame's texts are in. The contexts and the
 * material are shared and have to be made before a mesh or a quad is added. Without a sprite list,
 * adding or removing either does nothing.
 */
#include "engine/services/render/GGuiMan.h"

#include "graphics/font/ZRFont.h"
#include "graphics/render/RenderContext.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "platform/core/ZRApp.h"

#include <utility>

namespace {

// The depths of priority 0.
constexpr float kMeshDepth = 980.0f;
constexpr float kTextDepth = 980.0f;
// A smaller depth lies in front: a mesh of priority 5 gets 975 and a quad of 5 gets 985, so a quad
// needs priority 15 to reach that mesh.
constexpr float kQuadDepth = 990.0f;

/// By GGuiMan::Blend, first for meshes and then for quads.
constexpr BlendType kBlends[] = {BlendType::Alpha, BlendType::Additive, BlendType::Subtractive,
                                 BlendType::Alpha, BlendType::Additive, BlendType::Subtractive};
// The blend is added to this, so an additive quad uses context 3 + 1 = 4. Both halves of kBlends
// must keep the order of GGuiMan::Blend.
constexpr int kFirstQuadContext = 3;
Material* g_material = nullptr;

SpriteList* Sprites()
{
    return g_App->render2D->GetSpriteList();
}

SpriteCorner CornerOf(const IVertex& vertex)
{
    return {vertex.position, vertex.color, vertex.texCoords};
}

}  // namespace

RenderContext GGuiMan::m_contexts[std::size(kBlends)];

void GGuiMan::AllocateManagedContexts()
{
    for (size_t i = 0; i < std::size(kBlends); ++i) {
        g_App->render->CreateContext(&m_contexts[i], {.type = RenderType::Triangles,
                                                      .function = RenderFunc::Indexed,
                                                      .vertexFormat = kVertexColor | kVertexTexCoords,
                                                      .flags = kWriteColor,
                                                      .blend = kBlends[i]});
    }
    g_material = g_App->materialMgr->CreateMaterial("guiUnlit", PassType::Prelit);
}

void GGuiMan::DestroyManagedContexts()
{
    for (RenderContext& context : m_contexts)
        g_App->render->DestroyContext(&context);
    // The renderer has to let go of the material first, or it could be left pointing at a
    // destroyed one.
    g_App->render->SetCurrentMaterial(nullptr);
    g_App->materialMgr->DestroyMaterial(std::exchange(g_material, nullptr));
}

RenderContext* GGuiMan::GetContext(Blend blend)
{
    return &m_contexts[static_cast<int>(blend)];
}

RenderContext* GGuiMan::GetQuadContext(Blend blend)
{
    return &m_contexts[kFirstQuadContext + static_cast<int>(blend)];
}

void GGuiMan::Init()
{
    g_App->render->SetCurrentContext(GetContext(Blend::Alpha));
}

void GGuiMan::StartScene()
{
    if (SpriteList* sprites = Sprites())
        sprites->DeleteClass(kSpriteClass);
}

void GGuiMan::AddMesh(RenderListInfo& list, int32_t triangles, const Matrix3& matrix, int32_t priority,
                      Texture* texture, Blend blend)
{
    if (SpriteList* sprites = Sprites()) {
        sprites->AddMesh("GuiMesh", kSpriteClass, matrix, &list, triangles, GetContext(blend), g_material,
                         kMeshDepth - priority, texture);
    }
}

void GGuiMan::RemoveMesh(const RenderListInfo& list)
{
    if (SpriteList* sprites = Sprites())
        sprites->DeleteMesh(list);
}

void GGuiMan::AddQuad(std::string_view name, const IQuad& quad, int32_t priority, Texture* texture, Blend blend,
                      bool repeat)
{
    if (SpriteList* sprites = Sprites()) {
        // IQuad goes row by row, while a sprite's corners are passed round its edge: top left,
        // bottom left, bottom right, top right. In the order 0, 1, 2, 3 the outline would cross
        // itself.
        sprites->Add(name, kSpriteClass, {CornerOf(quad[0]), CornerOf(quad[2]), CornerOf(quad[3]), CornerOf(quad[1])},
                     kQuadDepth - priority, texture, g_material, GetQuadContext(blend),
                     repeat ? _TEXTURE_WRAP_MODE::Repeat : _TEXTURE_WRAP_MODE::Clamp);
    }
}

void GGuiMan::AddText(int32_t priority, std::string_view text, const Vector2& position, const ITextStyle& style)
{
    ZRFont& font = *g_App->font;
    // These are settings of the shared font service, not arguments of Draw, so they must all be in
    // place before it.
    font.SetFont(style.font);
    font.SetFormatting(style.formatting);
    font.SetScale(style.scale.x, style.scale.y, 1.0f);
    font.SetPosition(position.x, position.y, kTextDepth - priority);
    font.SetColor(style.color);
    font.Draw(text);
}

void GGuiMan::Render()
{
    _RenderTargetContext* target = Sprites() ? Sprites()->Get2DRenderTarget() : nullptr;
    g_App->renderTarget->SetCurrentContext(target);
    // The font must know its target, null without a sprite list, before its Render below.
    g_App->font->Set2DRenderTarget(target);
    g_App->font->Set3DRenderTarget(target);
    g_App->render->SetMasterColor(Color::White);
    g_App->font->Render(true);
}
