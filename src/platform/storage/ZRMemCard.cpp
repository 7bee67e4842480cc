/*
 * Runs saves on two threads that share this object: Update moves an operation along on the game's
 * side, while the worker runs the back end and uses the dialog helpers here. SetOperation only
 * notes what is wanted. A later Update passes it on through m_request, and once that is Idle
 * again, copies m_workerResult and reports Finished for one Update. Dialogs go the other way: the
 * worker fills popupInfo and raises a flag, UpdatePopup calls the hooks, and the answer comes back
 * in m_choice. So Update has to keep running while the worker waits.
 */
#include "platform/storage/ZRMemCard.h"

#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/Abort.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/HALMemCard.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRPopups.h"
#include "platform/ui/ZRUI.h"
#include "platform/util/String.h"

#include <cstdio>

namespace {

using Operation = _MEMCARD_OPERATION;

constexpr float kPopupSize = 128.0f;
constexpr float kPopupCentreY = 120.0f;
constexpr float kPopupDepth = 4.0f;
constexpr size_t kArgumentSize = 12;

/// Whether a button of the first pad has just gone down. Nobody else gets to see it.
bool TakeAnyButton()
{
    ZRInput* const input = g_App->inputManager->GetCurrentInput();
    if (!input || !input->GetEdge(0, kAnyButton))
        return false;
    // Clearing the pad is what uses the press up; otherwise the game or the next dialog would see
    // it as well.
    input->ClearInputs(0);
    return true;
}

}  // namespace

ZRMemCard::ZRMemCard() = default;

ZRMemCard::~ZRMemCard()
{
    // Joins the worker while m_backEnd, which it runs on, still exists.
    Shutdown();
}

bool ZRMemCard::Init(const char* title, const char* product, const char* iconFile, Texture* backdrop, Texture* cursor,
                     const PopupSounds& sounds)
{
    // A second Init must end the old worker first, because m_backEnd is replaced below and that
    // worker holds a bare pointer to it.
    Shutdown();
    // Shutdown has just set this. Left true, it would make Update refuse to run and every wait of
    // the worker end at once.
    m_stop = false;
    m_request = Request::Idle;
    String::Copy(productCode, product);
    String::Copy(shortTitle, title);

    m_backEnd = std::make_unique<HALMemCard>(*this);
    // Missing pictures only change the return value at the end; the worker and the popup are set
    // up regardless.
    const bool hasPictures = m_backEnd->Init(iconFile);
    m_thread = std::make_unique<ZRThread>();
    if (!m_thread->Create(HALMemCard::MemcardThread, CTHREAD_PRIORITY::Normal, m_backEnd.get()))
        return false;
    m_thread->Start();

    m_popup = g_App->popups->CreatePopup(kPopupName, "MemcardP", kPopupSize, kPopupSize, kPopupCentreY, kPopupDepth,
                                         backdrop, cursor);
    if (m_popup)
        m_popup->sounds = sounds;
    return m_popup && hasPictures;
}

void ZRMemCard::Shutdown()
{
    // Must come before the join: IsInterrupted reads it, and that is how a worker waiting for the
    // player gets out of its loop.
    m_stop = true;
    if (m_thread)
        m_thread->WaitForObject();
    m_thread.reset();
    // The worker may have ended with a request still open, and IsIdle would then stay false for
    // good.
    m_request = Request::Idle;
}

bool ZRMemCard::SetDevice(const char* id)
{
    // An unknown id also drops the device chosen before, so m_device is null after a failure.
    m_device = g_App->fileIO->FindDevice(id);
    if (!m_device)
        return false;
    // Needs the product code that Init copies: with "ABCD" the base path becomes \ABCD.
    std::snprintf(m_device->basePath, sizeof m_device->basePath, "\\%s", productCode);
    m_device->holdsSaves = true;
    return true;
}

void ZRMemCard::SetFilename(const char* name)
{
    String::Copy(m_filename, name);
    String::ToUpper(m_filename);
}

void ZRMemCard::SetOperation(Operation operation)
{
    if (m_operation == Operation::None)
        m_result = MC_RESULT::Pending;
    m_operation = operation;
}

void ZRMemCard::GetProfileDirectory(const char* device, const char* path)
{
    ZRFileIO& files = *g_App->fileIO;
    // A device that is not marked for saves, as SetDevice does, keeps its base path and is not
    // listed.
    if (const _Device* found = files.FindDevice(device); found && found->holdsSaves) {
        files.SetBasePath(device, path);
        files.GetDirectory(device, path);
    }
}

bool ZRMemCard::Update()
{
    if (m_stop || g_InAssert)
        return false;
    UpdatePopup();
    OperationHandler();
    return true;
}

void ZRMemCard::UpdatePopup()
{
    // The flag stays up while the dialog is open, so the display hook is called again in each
    // Update.
    if (displayRequested && m_hooks.display)
        m_hooks.display(kPopupName);
    // This hook is what releases RemovePopup, which waits on the worker until closeRequested
    // drops.
    if (closeRequested && m_hooks.close)
        m_hooks.close(kPopupName);
    // Comes before the answer is fetched below, or the old answer would be read once more.
    if (m_clearRequested && m_hooks.clearResult)
        m_hooks.clearResult(kPopupName);
    m_clearRequested = false;
    // The flag is tested afresh because the close hook may just have cleared it; m_choice then
    // keeps the last answer given.
    if (displayRequested && m_hooks.getResult)
        m_choice = static_cast<SaveChoice>(m_hooks.getResult(kPopupName));
}

ZRMemCard::Request ZRMemCard::RequestFor(Operation operation)
{
    switch (operation) {
    case Operation::Detect:
        return Request::Detect;
    case Operation::Load:
        return Request::Load;
    case Operation::Save:
        return Request::Save;
    case Operation::Delete:
        return Request::Delete;
    case Operation::DeleteProfile:
        return Request::DeleteProfile;
    case Operation::GetHeader:
        return Request::GetHeader;
    case Operation::StartupCheck:
        return Request::StartupCheck;
    case Operation::ControllerCheck:
        return Request::ControllerCheck;
    // These three share one request, so the worker cannot tell them apart.
    case Operation::Format:
    case Operation::Unformat:
    case Operation::Report:
        return Request::Report;
    // Idle means there is nothing to hand over. That is how Hold stays pending: OperationHandler
    // returns early on it in every Update.
    default:
        return Request::Idle;
    }
}

void ZRMemCard::OperationHandler()
{
    if (m_operation == Operation::Cancel)
        m_request = Request::Idle;
    // Finished is taken back here, one Update after it was set, so a caller has to look at
    // GetOperation between the two. Neither path touches m_result.
    if (m_operation == Operation::Cancel || m_operation == Operation::Finished) {
        m_operation = m_started = Operation::None;
        return;
    }

    const Request request = RequestFor(m_operation);
    if (request == Request::Idle || !IsIdle())
        return;
    // The worker is idle but was last given something else, so this operation has yet to run. If
    // Load was started and Save replaced it, Load's end leads here: Save starts and the result of
    // Load is dropped.
    if (m_operation != m_started)
        return StartOperation(request);

    m_result = m_workerResult;
    // Reset now and not along with Finished, so that the same operation, set again before the next
    // Update, counts as new and is started.
    m_started = Operation::None;
    m_operation = Operation::Finished;
}

// Hands the operation to the worker if nothing stands in the way. An early return leaves m_started
// alone, so OperationHandler comes back here in the next Update and tries again.
void ZRMemCard::StartOperation(Request request)
{
    // The game runs on while the Home menu fades in. A question asked then would be answered by the menu's presses.
    if (!g_App->ui->IsClosed())
        return;

    // Reading a header and checking the controllers go ahead even while an alert is up.
    const bool waitsForAlerts = request != Request::GetHeader && request != Request::ControllerCheck;
    if (waitsForAlerts && !g_App->inputManager->alerts.IsIdle())
        return;

    g_App->popups->listeningPad = 0;
    // A controller check that cannot get the popup's focus ends here without reaching the worker.
    // The other requests carry on without it.
    if (!g_App->popups->SetFocus(kPopupName) && request == Request::ControllerCheck) {
        m_operation = Operation::Finished;
        return;
    }
    m_started = m_operation;
    // Written last, since this is the field through which the worker is asked.
    m_request = request;
}

void ZRMemCard::DisplayPopup(SaveMessage message, SaveChoice preselected, std::initializer_list<SaveChoice> options)
{
    const Language language = g_App->system->GetLanguage();
    // Replaces the whole structure, so no option or body text of the previous dialog is left over.
    popupInfo = {.preselectedId = static_cast<int32_t>(preselected)};
    String::Copy(popupInfo.title, m_popupTitle);
    for (const SaveChoice option : options)
        popupInfo.AddOption(static_cast<int8_t>(option),
                            ZRMemCardChoicesTable[static_cast<size_t>(option)].In(language));

    const SaveMessageEntry& entry = ZRMemCardMsg[static_cast<size_t>(message)];
    // Numbers are turned into text as well, so the message formats take strings only. All four are
    // passed every time: unused ones are empty, and printf ignores arguments beyond those its
    // format names.
    char arguments[4][kArgumentSize] = {};
    for (size_t i = 0; i < entry.arguments.size(); ++i)
        FormatArgument(entry.arguments[i], arguments[i]);
    // A message without text in this language leaves the body as the reset above made it.
    if (const char* format = entry.text.In(language))
        std::snprintf(popupInfo.body, sizeof popupInfo.body, format, arguments[0], arguments[1], arguments[2],
                      arguments[3]);

    // The old answer has to go before the flag goes up, and popupInfo has to be complete by then:
    // from that moment the main thread may show the dialog and store a new answer.
    m_choice = SaveChoice::None;
    displayRequested = true;
    ZRThread::YieldTime(1);
}

const char* ZRMemCard::GetSaveTypeWord() const
{
    const auto index = static_cast<size_t>(saveType);
    // A type beyond the table gives an empty word instead of a read past its end.
    return index < ZRMemCardSaveTypesTable.size() ? ZRMemCardSaveTypesTable[index].In(g_App->system->GetLanguage())
                                                  : "";
}

void ZRMemCard::FormatArgument(SaveArgument argument, std::span<char> out) const
{
    const auto text = [out](const char* value) { String::Copy(out, value); };
    const auto number = [out](auto value) { std::snprintf(out.data(), out.size(), "%d", static_cast<int32_t>(value)); };
    switch (argument) {
    case SaveArgument::None:
        return;
    case SaveArgument::ShortTitle:
        return text(shortTitle);
    case SaveArgument::SaveTypeWord:
        return text(GetSaveTypeWord());
    case SaveArgument::ExtraText:
        return text(extraText);
    case SaveArgument::SubNumber:
        // Counted from zero inside and from one for the player, so 0 is shown as 1. Without a
        // device the text also says 1, whereas the device number below says 0.
        return number(m_device ? m_device->subNumber + 1 : 1);
    case SaveArgument::DeviceNumber:
        return number(m_device ? m_device->number + 1 : 0);
    case SaveArgument::FreeSpace:
        return number(m_device ? g_App->fileIO->FreeSpace(m_device->id) : 0);
    case SaveArgument::BlocksNeeded:
        // Rounded up to whole blocks of 16384 bytes: an actual size of 16385 gives 2.
        return number(BytesToBlocks(HALMemCard::GetActualSize(dataSize)));
    }
}

void ZRMemCard::DisplayTimedMessage(SaveMessage message)
{
    constexpr double kSeconds = 2.0;
    // Taken before the dialog is requested, so the time it needs to appear counts towards the two
    // seconds.
    const double end = g_App->timer->GetTimeInSeconds() + kSeconds;
    shown = false;  // or the press that answered the last dialog would end this message too
    DisplayPopup(message, SaveChoice::None, {});
    // Waits for the display hook to set shown, which takes an Update on the main thread.
    while (!shown && !IsInterrupted())
        ZRThread::YieldTime(1);
    // The button test stands last because it uses up the press: one that comes after the time is
    // over, or while waitForButton is off, is left for others.
    while (g_App->timer->GetTimeInSeconds() <= end && !IsInterrupted() && !(waitForButton && TakeAnyButton()))
        ZRThread::YieldTime(1);
    shown = false;
    // Only stops the display hook from being called again; the close hook is asked for by
    // RemovePopup.
    displayRequested = false;
}

void ZRMemCard::RemovePopup()
{
    // Not even this may hold up the power button: the main thread could be on the disc-error screen.
    closeRequested = true;
    // When a reset or the power button ends this wait, closeRequested stays set and the next
    // UpdatePopup to run still closes the dialog.
    while (closeRequested && !IsInterrupted())
        ZRThread::YieldTime(10);
}

bool ZRMemCard::IsInterrupted() const
{
    // Every waiting loop of the worker in these helpers tests this, and a new one must too, or
    // Shutdown could block in its join.
    return m_stop || g_App->resetRequested || g_App->powerRequested;
}

void ZRMemCard::SetTitleColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (m_popup)
        m_popup->SetTitleColor(r, g, b, a);
}

void ZRMemCard::SetBodyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (m_popup)
        m_popup->SetBodyColor(r, g, b, a);
}

void ZRMemCard::SetUnselectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (m_popup)
        m_popup->SetUnselectedColor(r, g, b, a);
}

void ZRMemCard::SetSelectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (m_popup)
        m_popup->SetSelectedColor(r, g, b, a);
}

void ZRMemCard::SetMemcardTitleFontScale(float x, float y, float z)
{
    if (m_popup)
        m_popup->SetTitleScale(x, y, z);
}

void ZRMemCard::SetMemcardFooterFontScale(float x, float y, float z)
{
    if (m_popup)
        m_popup->SetFooterScale(x, y, z);
}

void ZRMemCard::SetMemcardBodyFontScale(float x, float y, float z)
{
    if (m_popup)
        m_popup->SetBodyScale(x, y, z);
}

void ZRMemCard::SetMemcardOptionsFontScale(float x, float y, float z)
{
    if (m_popup)
        m_popup->SetOptionsScale(x, y, z);
}

void ZRMemCard::SetMemcardFontWrapAdjust(float adjust)
{
    if (m_popup)
        m_popup->wrapAdjust = adjust;
}

bool ZRMemCard::SetMemcardFont(const char* name)
{
    _FontEntry* const font = g_App->font->FindFont(name);
    if (font && m_popup)
        m_popup->SetFont(font);
    // Tells whether the font exists, not whether it was applied: without a popup a known font
    // still gives true.
    return font != nullptr;
}
