#include "platform/core/HALSystem.h"

#include "host/graphics/GXCommands.h"
#include "host/os/OSSystem.h"
#include "host/os/OSTime.h"
#include "host/os/SC.h"
#include "host/video/VI.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr uint32_t kColdResetCode = 0;

Language LanguageNamed(std::string_view name)
{
    constexpr std::string_view kNames[] = {"english", "french", "german", "spanish", "italian", "dutch", "japanese"};
    const auto found = std::ranges::find(kNames, name);
    return found == std::end(kNames) ? Language::English : static_cast<Language>(found - kNames);
}

Language LanguageOfConsole()
{
    switch (SCGetLanguage()) {
    case SCLanguage::French:
        return Language::French;
    case SCLanguage::German:
        return Language::German;
    case SCLanguage::Spanish:
        return Language::Spanish;
    case SCLanguage::Italian:
        return Language::Italian;
    case SCLanguage::Japanese:
        return Language::Japanese;
    default:
        return Language::English;
    }
}

void BlankPicture()
{
    GXAbortFrame();
    VISetBlack(true);
    VIFlush();
}

}  // namespace

Language HALSystem::ChooseLanguage()
{
    return g_AppSettings.language.empty() ? LanguageOfConsole() : LanguageNamed(g_AppSettings.language);
}

_Time HALSystem::GetSystemTime() const
{
    OSCalendarTime now;
    OSTicksToCalendarTime(OSGetTime(), &now);
    return {.hour = static_cast<uint8_t>(now.hour),
            .minute = static_cast<uint8_t>(now.minute),
            .second = static_cast<uint8_t>(now.second),
            .milliseconds = static_cast<uint32_t>(now.millisecond)};
}

void HALSystem::BootToBios()
{
    OSReturnToMenu();
}

void HALSystem::Update()
{
    if (!g_App->powerRequested && !g_App->resetRequested)
        return;
    BlankPicture();
    if (g_App->powerRequested)
        OSShutdownSystem();
    OSRestart(kColdResetCode);
}
