/*
 * Sets up and takes down the 2D layer: a render target with virtual units over the display's
 * pixels, and a sprite list that draws into it. The target is made first because the list keeps a
 * pointer to it. Init hands the list to the sprite list service and keeps only a plain pointer.
 */
#include "graphics/sprite/ZRRender2D.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"

namespace {

constexpr const char* kListName = "Render2D";
constexpr float kMaxDepth = 1000.0f;

}  // namespace

// Defined here, where _RenderTargetContext is complete, as the unique_ptr needs in order to delete
// it.
ZRRender2D::ZRRender2D() = default;
ZRRender2D::~ZRRender2D() = default;

bool ZRRender2D::Init(float virtualWidth, float virtualHeight, uint32_t max2D, uint32_t max3D)
{
    m_renderTarget = std::make_unique<_RenderTargetContext>();
    g_App->renderTarget->CreateContext(m_renderTarget.get(), {.function = RenderTargetFunc::Ortho2D,
                                                              .depthFlags = kTargetNoDepth,
                                                              .farZ = kMaxDepth,
                                                              .width = static_cast<float>(g_App->display->GetWidth()),
                                                              .height = static_cast<float>(g_App->display->GetHeight()),
                                                              .virtualWidth = virtualWidth,
                                                              .virtualHeight = virtualHeight});
    m_width = Saturate(virtualWidth);
    m_height = Saturate(virtualHeight);

    // The name has 8 characters, as many as AddSpriteList keeps.
    auto list = std::make_unique<SpriteList>(kListName, m_renderTarget.get(), max2D, max3D);
    m_spriteList = g_App->spriteListMgr->AddSpriteList(kListName, std::move(list));
    return true;
}

bool ZRRender2D::Shutdown()
{
    // Without a target, before Init or on a second call, there is no context to destroy.
    if (m_renderTarget)
        g_App->renderTarget->DestroyContext(m_renderTarget.get());
    m_renderTarget.reset();
    m_spriteList = nullptr;
    return true;
}
