/*
 * Passes the calls on to the HALRenderTarget that Init makes and that keeps the current context.
 * m_hal is used unchecked, so the calls that go through it belong between Init and Shutdown.
 */
#include "graphics/render/ZRRenderTarget.h"

#include "graphics/render/hal/HALRenderTarget.h"

// The constructor and destructor stand here, where HALRenderTarget is a complete type that the
// unique_ptr can delete.
ZRRenderTarget::ZRRenderTarget() = default;
ZRRenderTarget::~ZRRenderTarget() = default;

bool ZRRenderTarget::Init()
{
    m_hal = std::make_unique<HALRenderTarget>();
    return true;
}

void ZRRenderTarget::Shutdown()
{
    m_hal.reset();
}

bool ZRRenderTarget::CreateContext(_RenderTargetContext* context, const RenderTargetSettings& settings)
{
    return m_hal->CreateContext(*context, settings);
}

bool ZRRenderTarget::DestroyContext(_RenderTargetContext* context)
{
    m_hal->DestroyContext(*context);
    return true;
}

void ZRRenderTarget::ClearTexture(_RenderTargetContext* context)
{
    m_hal->ClearTexture(*context);
}

_RenderTargetContext* ZRRenderTarget::GetCurrentContext() const
{
    return m_hal->GetCurrentContext();
}

_RenderTargetContext* ZRRenderTarget::SetCurrentContext(_RenderTargetContext* context)
{
    return m_hal->SetCurrentContext(context);
}

bool ZRRenderTarget::BeginFrame()
{
    m_hal->BeginFrame();
    return true;
}

bool ZRRenderTarget::EndFrame()
{
    m_hal->EndFrame();
    return true;
}
