/*
 * Lends out a fixed pool of rendering lists and draws them in slot order. A camera takes the next
 * slot, its list is filled, RenderAllLists draws those in use, and Reset frees the slots for the
 * next round. Between lists the engine remembers the render texture and whether the screen has a
 * picture, which the shadow pass needs to know.
 */
#include "engine/services/render/IRenderingEngine.h"

#include "graphics/render/ZRRenderTarget.h"
#include "graphics/texture/Texture.h"
#include "platform/core/ZRApp.h"

namespace {

void ClearDepth()
{
    g_App->renderTarget->Clear(kClearDepth, Color::Black, 1.0f, 0.0f);
}

}  // namespace

void IRenderingEngine::Init()
{
    m_lists[0].AllocateLists();
}

void IRenderingEngine::Shutdown()
{
    Reset();
    for (IRenderingList& list : m_lists)
        list.FreeLists();
}

IRenderingList* IRenderingEngine::CreateRenderingList(const Matrix4& camera, IRenderTarget& target,
                                                      const IViewPort& viewport, const GFrustum& frustum)
{
    // This test comes first, so a refused camera leaves its target's viewport alone.
    if (m_used == kListCount)
        return nullptr;
    target.SetViewport(viewport);
    IRenderingList& list = m_lists[m_used];
    list.Start(m_used++, camera, target, frustum);
    return &list;
}

void IRenderingEngine::Reset()
{
    // Only the marks are cleared here; the lists keep their memory for the next Start.
    for (IRenderingList& list : m_lists)
        list.m_inUse = false;
    m_used = 0;
}

void IRenderingEngine::RenderAllLists()
{
    m_targetTexture = nullptr;
    m_screenDrawn = false;
    for (IRenderingList& list : m_lists)
        RenderNow(list);
}

void IRenderingEngine::RenderNow(IRenderingList& list)
{
    if (!list.m_inUse)
        return;
    // A shadow pass would otherwise wipe the picture of the cameras before, and a window would hide all but itself.
    // What cameras with a render texture drew stays wiped: on this console they draw to the screen.
    if (!list.m_main.IsEmpty())
        list.m_main.Render_ShadowMap_Casters(list.m_effects.shadowDistance, m_screenDrawn);

    BeginTarget(list);
    if (!list.m_skybox.IsEmpty()) {
        // The sky keeps the camera's rotation but takes a fixed origin, so moving the camera does
        // not shift it.
        Matrix4 skyCamera = list.m_camera;
        skyCamera.Position() = list.m_skyOrigin;
        list.m_target->SetCamera(skyCamera);
        list.m_skybox.Render();
        // Without this, near parts of the sky could hide the scene.
        ClearDepth();
    }

    list.m_target->SetCamera(list.m_camera);
    list.m_main.Render();
    if (!list.m_widget.IsEmpty()) {
        ClearDepth();
        list.m_widget.Render();
    }

    if (m_targetTexture)
        m_targetTexture->EndFrame();
    g_App->renderTarget->EndFrame();
    // With one list for a texture and then two for the screen, only the third one's shadow pass
    // finds this set.
    m_screenDrawn = m_screenDrawn || !list.m_target->GetRenderTexture().Get();
}

void IRenderingEngine::BeginTarget(const IRenderingList& list)
{
    if (Texture* wanted = list.m_target->GetRenderTexture().Get(); wanted != m_targetTexture) {
        if (m_targetTexture)
            m_targetTexture->EndFrame();
        if (wanted)
            wanted->BeginFrame();
        m_targetTexture = wanted;
    }
    list.m_target->BeginFrame(list.m_effects);
}
