/*
 * Passes requests on to the HALSystem that the constructor makes. Only the language is kept here,
 * so SetLanguage has to run before ShowWristStrapScreen, which otherwise gets English.
 */
#include "platform/core/ZRSystem.h"

#include "platform/core/HALSystem.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRFileIO.h"

ZRSystem::ZRSystem() : m_hal(std::make_unique<HALSystem>()) {}

// Defined here because unique_ptr can delete HALSystem only where the type is complete.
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

bool ZRSystem::LoadDrivers(const char* device) const
{
    return g_App->fileIO->FindDevice(device) != nullptr;
}

void ZRSystem::ShowWristStrapScreen(bool withSecondPicture)
{
    m_hal->ShowWristStrapScreen(m_language, withSecondPicture);
}

void ZRSystem::Update()
{
    m_hal->Update();
}
