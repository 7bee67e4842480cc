/*
 * Passes the calls on to the HALRender that Init makes. State such as the current context, the
 * matrix and the lock lives there. Parts, lists and the contexts to create or destroy are turned
 * into references on the way, so they must not be null. Outside Shutdown, m_hal is used unchecked:
 * it exists only from Init until Shutdown.
 */
#include "graphics/render/ZRRender.h"

#include "graphics/render/hal/HALRender.h"

// Both are defined here because the header only declares HALRender, and the unique_ptr needs the
// full type to delete it.
ZRRender::ZRRender() = default;
ZRRender::~ZRRender() = default;

bool ZRRender::Init()
{
    m_hal = std::make_unique<HALRender>();
    return m_hal->Init();
}

bool ZRRender::Shutdown()
{
    // Without a HALRender, as before Init or on a second call, the answer is false.
    const bool unloaded = m_hal && m_hal->Shutdown();
    m_hal.reset();
    return unloaded;
}

bool ZRRender::CreateContext(RenderContext* context, const RenderStates& states)
{
    m_hal->CreateContext(*context, states);
    return true;
}

bool ZRRender::DestroyContext(RenderContext* context)
{
    m_hal->DestroyContext(*context);
    return true;
}

RenderContext* ZRRender::GetCurrentContext() const
{
    return m_hal->GetCurrentContext();
}

RenderContext* ZRRender::SetCurrentContext(RenderContext* context)
{
    return m_hal->SetCurrentContext(context);
}

Material* ZRRender::GetCurrentMaterial() const
{
    return m_hal->GetCurrentMaterial();
}

Material* ZRRender::SetCurrentMaterial(Material* material)
{
    return m_hal->SetCurrentMaterial(material);
}

void ZRRender::SetCurrentL2W(const Matrix4& localToWorld)
{
    m_hal->SetCurrentL2W(localToWorld);
}

void ZRRender::ClearCurrentL2W()
{
    m_hal->ClearCurrentL2W();
}

void ZRRender::SetCurrentTexture(Texture* texture)
{
    m_hal->SetCurrentTexture(texture ? texture : g_NullTexture);
}

void ZRRender::SetCurrentTextureWrapMode(_TEXTURE_WRAP_MODE mode)
{
    m_hal->SetCurrentTextureWrapMode(mode);
}

void ZRRender::LockHardwareContext()
{
    m_hal->LockHardwareContext();
}

void ZRRender::UnlockHardwareContext()
{
    m_hal->UnlockHardwareContext();
}

bool ZRRender::GetLockStatus() const
{
    return m_hal->IsLocked();
}

void ZRRender::Render(SubGeo* part)
{
    m_hal->Render(*part);
}

void ZRRender::Render(SubGeo* part, std::span<const Matrix4> bones, bool deform)
{
    m_hal->Render(*part, bones, deform);
}

uint8_t* ZRRender::RenderListCreate(RenderListInfo* list, uint32_t primitives)
{
    m_hal->RenderListCreate(*list, primitives);
    // This is null when the buffer could not be allocated.
    return list->buffer;
}

void ZRRender::RenderListDestroy(RenderListInfo* list)
{
    m_hal->RenderListDestroy(*list);
}

uint8_t* ZRRender::RenderListBegin(RenderListInfo* list)
{
    return list->buffer;
}

void ZRRender::RenderListEnd(RenderListInfo* list, uint32_t first, uint32_t count)
{
    m_hal->RenderListEnd(*list, first, count);
}

void ZRRender::RenderListRender(const RenderListInfo* list, uint32_t count, uint32_t first)
{
    m_hal->RenderListRender(*list, count, first);
}
