#include "platform/core/ZRSystem.h"

#include "platform/core/HALSystem.h"

ZRSystem::ZRSystem() : m_hal(std::make_unique<HALSystem>()) {}

ZRSystem::~ZRSystem() = default;

void ZRSystem::SetLanguage()
{
    m_language = m_hal->ChooseLanguage();
}

_Time ZRSystem::GetSystemTime() const
{
    return m_hal->GetSystemTime();
}

void ZRSystem::BootToBios()
{
    m_hal->BootToBios();
}

void ZRSystem::Update()
{
    m_hal->Update();
}
