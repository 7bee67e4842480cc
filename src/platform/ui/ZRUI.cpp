/*
 * Forwards to a HALUI that exists from Init to Shutdown. Without one, updates and drawing do
 * nothing and the screen counts as closed.
 */
#include "platform/ui/ZRUI.h"

#include "platform/ui/HALUI.h"

ZRUI::ZRUI() = default;

// Defined here because std::unique_ptr needs the complete HALUI to delete it.
ZRUI::~ZRUI() = default;

bool ZRUI::Init()
{
    m_hal = std::make_unique<HALUI>();
    return m_hal->Init();
}

void ZRUI::Shutdown()
{
    if (m_hal)
        m_hal->Shutdown();
    m_hal.reset();
}

bool ZRUI::Update(float dt)
{
    return m_hal && m_hal->Update(dt);
}

void ZRUI::Render()
{
    if (m_hal)
        m_hal->Render();
}

void ZRUI::SetFlags(uint32_t flags)
{
    if (m_hal)
        m_hal->SetFlags(flags);
}

bool ZRUI::IsMenuActive() const
{
    return m_hal && m_hal->GetState() == HALUI::State::Running;
}

bool ZRUI::IsClosed() const
{
    return !m_hal || m_hal->GetState() == HALUI::State::Closed;
}
