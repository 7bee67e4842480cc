/*
 * Chooses the language, reads the clock, shows the wrist-strap screen and carries out requests to
 * switch off or restart. ChooseLanguage has to run before ShowWristStrapScreen, which reads the
 * Dutch flag that it sets. Whether the strap screen was acknowledged is kept in the object, and
 * Update hands it to the next run as the reset code. That run reads the code back and skips the
 * screen.
 */
#include "platform/core/HALSystem.h"

#include "host/Echo.h"
#include "host/graphics/GXCommands.h"
#include "host/os/OSSystem.h"
#include "host/os/OSTime.h"
#include "host/os/SC.h"
#include "host/video/VI.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRDiscError.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/WristStrapScreen.h"
#include "platform/util/Report.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr uint32_t kColdResetCode = 0;
constexpr uint32_t kStrapShownResetCode = 25;

/// English, and no Dutch pictures, for a name that is not one of them; the player is told so.
Language LanguageNamed(std::string_view name)
{
    // In the order of the Language values, because the position found is cast to one: "german" is
    // at 2, which is Language::German.
    constexpr std::string_view kNames[] = {"english", "french", "german", "spanish", "italian", "dutch", "japanese"};
    const auto found = std::ranges::find(kNames, name);
    if (found != std::end(kNames))
        return static_cast<Language>(found - kNames);
    ActuallyDutchOrSpanish = false;
    Report("no language \"%s\" (english, french, german, spanish, italian or dutch, in lower case): playing in english",
           host::Echo(name).c_str());
    return Language::English;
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
    // Dutch ends up here too; ChooseLanguage records it separately in the flag.
    default:
        return Language::English;
    }
}

/// The controller check writes nothing, and may wait for ever.
bool IsSaveServiceBusy()
{
    const ZRMemCard& saves = *g_App->memCard;
    return !saves.IsIdle() && saves.GetOperation() != _MEMCARD_OPERATION::ControllerCheck;
}

void BlankPicture()
{
    // Drawing is given up first; the black setting takes effect only once it is flushed.
    GXAbortFrame();
    VISetBlack(true);
    VIFlush();
}

}  // namespace

Language HALSystem::ChooseLanguage()
{
    if (!g_AppSettings.language.empty())
        return LanguageNamed(g_AppSettings.language);
    ActuallyDutchOrSpanish = SCGetLanguage() == SCLanguage::Dutch;
    return LanguageOfConsole();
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

void HALSystem::ShowWristStrapScreen(Language language, bool withSecondPicture)
{
    if (OSGetResetCode() != kStrapShownResetCode)
        WristStrapScreen(m_strapAcknowledged, wrist_ab_count)
            .Show(ActuallyDutchOrSpanish ? Language::Dutch : language, withSecondPicture);
}

// The request flags stay set, so a request made during a save is carried out by the first call
// after it.
void HALSystem::Update()
{
    if ((!g_App->powerRequested && !g_App->resetRequested) || IsSaveServiceBusy())
        return;
    BlankPicture();
    // Power wins over a reset when both are asked for. The shutdown must not return, or the
    // restart below would follow.
    if (g_App->powerRequested)
        OSShutdownSystem();
    // After a wrong disc the cold code is used, so the next run shows the strap screen again.
    OSRestart(m_strapAcknowledged && !g_WrongDisc ? kStrapShownResetCode : kColdResetCode);
}
