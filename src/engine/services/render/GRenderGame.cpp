#include "engine/services/render/GRenderGame.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/view/GCamera.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingEngine.h"
#include "engine/services/scene/GSceneMan.h"

namespace {

constexpr int32_t kMaxCameras = 150;
constexpr int32_t kScenePass = 0;

bool RendersIntoTexture(const GCamera& camera)
{
    return camera.target.GetRenderTexture().IsValid();
}

int32_t PriorityOf(const GCamera& camera)
{
    const GFn_2DTransform window(camera.owner);
    return window ? window.getPriority() : 0;
}

struct GCameraPtr {
    GCamera* camera = nullptr;
    bool fullScreen = false;

    /// Cameras that draw into a texture come first, then the lower "2DPri".
    friend bool operator<(const GCameraPtr& a, const GCameraPtr& b)
    {
        const bool textureA = RendersIntoTexture(*a.camera);
        if (textureA != RendersIntoTexture(*b.camera))
            return textureA;
        return PriorityOf(*a.camera) < PriorityOf(*b.camera);
    }
};

using Cameras = CFixedList_Static<GCameraPtr, kMaxCameras>;

GCameraPtr Describe(GCamera& camera)
{
    return {&camera, !GFn_2DTransform(camera.owner) && camera.buffer == GCameraBuffer::Screen};
}

/// Answers how many of them fill the screen.
int32_t GatherCameras(Cameras& cameras)
{
    int32_t fullScreen = 0;
    for (auto& pool : g_cameras) {
        for (GCamera& camera : pool) {
            if (camera.owner->IsActive() && camera.renders && !cameras.IsFull())
                fullScreen += cameras.Append(Describe(camera))->fullScreen;
        }
    }
    return fullScreen;
}

/// The sky keeps its distance: it is seen, and culled, as if the camera stood at its origin.
///
/// It is culled through a moved copy of the camera's frustum. Moving the camera's own planes there and back would
/// round, and while the game is paused no update builds them again: they would creep a little in every frame.
void AddSky(GObject& sky, IRenderingList& list, const GFrustum& frustum)
{
    const GFn_Transform transform(sky);
    const Vector3 origin = transform ? transform.GetOrientation_Final().Position() : Vector3::ZERO;
    list.BeginSky(origin);
    sky.Render(list, frustum.MovedBy(origin - list.GetViewMatrix().Position()), kScenePass, true);
    list.EndSky();
}

void GAddRenderingObjects(GCamera& camera)
{
    const GFn_Transform transform(camera.owner);
    if (!transform)
        return;

    // Even a camera that then finds no list free empties the rooms of what the camera before it put there.
    gSceneMan.resetSetsForRender();
    const GFn_2DTransform window(camera.owner);
    const Vector2 corner = window ? window.GetPos() : Vector2{};
    const Vector2 size = GFn_Camera(camera.owner).getViewportSize();
    IRenderingList* list = IMidLayer::connectToRenderingEngine().CreateRenderingList(
        transform.GetOrientation_Final(), camera.target, {corner.x, corner.y, size.x, size.y}, camera.frustum);
    if (!list)
        return;

    list->SetPostEffects(camera.effects);
    if (camera.skybox)
        AddSky(*camera.skybox.Get(), *list, camera.frustum);
    for (GSceneRoot* root : g_scopes)
        root->Render(*list, camera.frustum, kScenePass);
    gSceneMan.renderWithPortal(*list, camera.room, camera.frustum);
    list->EndList();
}

}  // namespace

void GUpdateRenderGame(float /*dt*/)
{
    GDiscardFrame();

    Cameras sortedPtrs;
    int32_t fullScreenLeft = GatherCameras(sortedPtrs);
    // How this very sort shuffles equal cameras decides which of several full-screen ones a scene is seen through.
    sortedPtrs.q_sort_inc(0, sortedPtrs.GetCount() - 1);
    for (const GCameraPtr& entry : sortedPtrs) {
        if (!entry.fullScreen || --fullScreenLeft == 0)
            GAddRenderingObjects(*entry.camera);
    }
    g_guiMan.EndScene();
}

void GRenderGame()
{
    IMidLayer::connectToRenderingEngine().RenderAllLists();
    g_guiMan.Render();
}

void GDiscardFrame()
{
    g_guiMan.StartScene();
    IMidLayer::connectToRenderingEngine().Reset();
}
