/*
 * Owns one camera's target context: Create registers it with the application's render target
 * manager, the setters write to its fields or its texture target, and BeginFrame makes it current
 * for drawing. Viewports come in as virtual screen units and are held as display pixels, unless a
 * render texture is selected. The matrix, viewport and frame methods dereference the context, so
 * Create has to come first.
 */
#include "engine/services/render/IRenderTarget.h"

#include "engine/services/render/GRenderMan.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/render/ZRRenderTarget.h"
#include "platform/core/ZRApp.h"
#include "platform/util/math/Math.h"

namespace {

constexpr Vector2 kScreenWithoutApplication{480.0f, 272.0f};

Vector2 DisplaySize()
{
    return {static_cast<float>(g_App->display->GetWidth()), static_cast<float>(g_App->display->GetHeight())};
}

}  // namespace

IRenderTarget::IRenderTarget() = default;

IRenderTarget::~IRenderTarget()
{
    Destroy();
}

void IRenderTarget::Create()
{
    Destroy();
    // Without an application the context still exists, so the projection and the camera can be
    // set, but no manager knows of it.
    m_context = std::make_unique<_RenderTargetContext>();
    if (!g_App)
        return;
    g_App->renderTarget->CreateContext(m_context.get(), {.function = RenderTargetFunc::CustomPerspective,
                                                         .fieldOfView = Math::Pi / 4,
                                                         .nearZ = 0.1f,
                                                         .farZ = 1000.0f,
                                                         .width = DisplaySize().x,
                                                         .height = DisplaySize().y,
                                                         .fogFlags = GRenderMan::GetCameraTargetFlags(),
                                                         .clearAfterCopy = true});
}

void IRenderTarget::Destroy()
{
    // The manager was given a raw pointer, so it has to let go of the context before the memory is
    // freed.
    if (m_context && g_App)
        g_App->renderTarget->DestroyContext(m_context.get());
    m_context.reset();
    m_texture.Init();
}

void IRenderTarget::SetRenderTexture(const ITexture& texture)
{
    ZRRenderTarget& targets = *g_App->renderTarget;
    // The context is made current just for this change, and the earlier one is put back. If none
    // was current before, this one stays so.
    _RenderTargetContext* previous = targets.SetCurrentContext(m_context.get());
    m_texture = texture;
    if (texture.IsValid())
        targets.SetTextureTarget(RenderTargetType::Texture, _TEXTURE_TARGET::Render, texture.Get());
    else
        targets.SetTextureTarget(RenderTargetType::Screen, _TEXTURE_TARGET::Plain, nullptr);
    if (previous)
        targets.SetCurrentContext(previous);
}

void IRenderTarget::SetProjectionMat(const Matrix4& projection)
{
    m_context->projection = projection;
}

const Matrix4& IRenderTarget::GetProjectionMat() const
{
    return m_context->projection;
}

void IRenderTarget::SetCamera(const Matrix4& camera)
{
    // The view matrix is the inverse of the camera's world matrix. The inversion works on the
    // copy, while the position is read from the original.
    m_context->view = camera;
    m_context->view.Invert();
    m_context->cameraPosition = camera[3];
}

Vector2 IRenderTarget::PixelsPerUnit() const
{
    if (m_texture.IsValid())
        return {1.0f, 1.0f};
    const Vector2 pixels = DisplaySize();
    const Vector2 units = GetVirtualScreenCoords();
    // A display of 960 by 544 with a virtual screen of 480 by 272 gives a scale of 2, so a
    // viewport at x 100 is stored as 200.
    return {pixels.x / units.x, pixels.y / units.y};
}

void IRenderTarget::SetViewport(const IViewPort& viewport)
{
    // The scale depends on the render texture selected now, so select the texture before setting
    // the viewport.
    const Vector2 scale = PixelsPerUnit();
    m_context->x = viewport.x * scale.x;
    m_context->y = viewport.y * scale.y;
    m_context->width = viewport.width * scale.x;
    m_context->height = viewport.height * scale.y;
}

IViewPort IRenderTarget::GetViewport() const
{
    const Vector2 scale = PixelsPerUnit();
    return {m_context->x / scale.x, m_context->y / scale.y, m_context->width / scale.x, m_context->height / scale.y};
}

Vector2 IRenderTarget::GetVirtualScreenCoords()
{
    if (!g_App)
        return kScreenWithoutApplication;
    const ZRDisplay& display = *g_App->display;
    return {static_cast<float>(display.GetVirtualWidth()), static_cast<float>(display.GetVirtualHeight())};
}

void IRenderTarget::BeginFrame(const IPostEffects& effects)
{
    ZRRenderTarget& targets = *g_App->renderTarget;
    targets.SetCurrentContext(m_context.get());
    targets.SetMotionBlur({effects.motionBlur, 0.0f});
    // The adaptation is a rate per second: 3.0 with a frame step of 0.02 hands over 0.06.
    targets.SetHDR(effects.exposure, effects.adaptation * g_App->frameStep, effects.brightness);
    targets.BeginFrame();
}
