/*
 * Drives the platform's save service for the engine. Setup mounts system memory, hands the service
 * its popup pictures and four plain functions to show popups with, and dresses the controller
 * alerts alike. After that the work is polled: a dialog is called once a frame, draws itself,
 * reads the buttons and starts an operation, and a later CheckStatus finds that the operation has
 * finished and passes the result to the manager. The payload is the buffer lent to the service, so
 * it has to stay in place while an operation uses it.
 */
#include "engine/services/save/ZRMemoryCard.h"

#include "engine/services/input/IInputMan.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/ZRPopups.h"
#include "platform/util/String.h"
#include "platform/util/math/Math.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using Operation = _MEMCARD_OPERATION;

constexpr const char* kPopupTextures = "MemCard";
constexpr float kTextScale = 0.5f;
constexpr float kLineHeight = 20.0f;

struct Ending {
    MC_RESULT result;
    const char* status;
};

// Also decides which results CheckStatus reports at all. DevicePresent is not among them, so the
// developers' menu looks for that one itself.
constexpr Ending kEndings[] = {
    {MC_RESULT::LoadCompleted, "Load Completed Successfully"},
    {MC_RESULT::SaveCompleted, "Save Completed Successfully"},
    {MC_RESULT::HeaderRead, "Get Header Success"},
    {MC_RESULT::HeaderFailed, "Failed to Retrieve Header Information"},
    {MC_RESULT::StartupCheckPassed, "Startup Check is ok, we have space!"},
    {MC_RESULT::LoadCancelled, "Load Cancelled"},
    {MC_RESULT::SaveCancelled, "Save Cancelled"},
    {MC_RESULT::NoFile, "File Not Found on Load"},
    {MC_RESULT::NoDevice, "No Card in slot"},
    {MC_RESULT::NoDeviceOnSave, "No Card On Save Cancelled"},
    {MC_RESULT::NoDeviceOnLoad, "No Card On Load Cancelled"},
    {MC_RESULT::Corrupt, "Load Data Corrupted"},
    {MC_RESULT::CorruptDeviceOnLoad, "Corrupt Card On Load Cancelled"},
    {MC_RESULT::FullAtStartup, "Card Full (Startup)"},
    {MC_RESULT::DeleteFailed, "File Not Found On Delete"},
    {MC_RESULT::NoRoom, "Continue Without Saving"},
    {MC_RESULT::LoadGivenUp, "Continuing without loading"},
    {MC_RESULT::SaveOverExisting, "Save Over Existing File"},
    {MC_RESULT::HeaderNoFile, "File Not Found: Unable to read header"},
    {MC_RESULT::Pal60Chosen, "PAL 60 choice done"},
    {MC_RESULT::ControllerCheckPassed, "Controller check succeeded"},
    {MC_RESULT::SaveFailed, "Save Failed"},
    {MC_RESULT::LoadFailed, "Load Failed"},
};

/// What an item of the developers' menu hands the save service before it asks for the operation.
enum class DebugArgs { None, File, FileAndBuffer, FileBufferAndSize };

// An operation of None marks the item that only refreshes the directory listing and asks nothing
// of the service.
struct DebugItem {
    const char* label;
    Operation operation;
    DebugArgs args;
};

constexpr DebugItem kDebugItems[] = {
    {"Detect", Operation::Detect, DebugArgs::None},
    {"Load", Operation::Load, DebugArgs::FileAndBuffer},
    {"Save", Operation::Save, DebugArgs::FileBufferAndSize},
    {"Delete", Operation::Delete, DebugArgs::File},
    {"Format", Operation::Format, DebugArgs::None},
    {"Show / Refresh Directory", Operation::None, DebugArgs::None},
};

ZRMemCard& Service()
{
    return *g_App->memCard;
}

// This and the next three functions are handed to the service as callbacks. They carry no object,
// so they reach the service and its popup data through g_App.
void DisplayPopup(const char* name)
{
    g_App->popups->SetPopupBackdropColor(name, 255, 255, 255, 200);
    g_App->popups->DisplayPopup(name, Service().popupInfo);
    Service().shown = true;
}

void ClosePopup(const char* name)
{
    g_App->popups->ClosePopup(name);
    // All three flags fall together, so no request to show or close a popup outlives the popup.
    Service().closeRequested = Service().shown = Service().displayRequested = false;
}

int32_t GetPopupResult(const char* name)
{
    return g_App->popups->GetPopupResult(name, Service().popupInfo);
}

void ClearPopupResult(const char* name)
{
    g_App->popups->ClearPopupResult(name);
}

void SetUpControllerAlerts(Texture* backdrop, Texture* cursor)
{
    ZRInputManager& input = *g_App->inputManager;
    input.SetControllerPopupInfo(backdrop, cursor);
    input.SetPopupTitleFontScale(kTextScale, kTextScale, kTextScale);
    input.SetPopupFooterFontScale(kTextScale, kTextScale, kTextScale);
    input.SetPopupBodyFontScale(kTextScale, kTextScale, kTextScale);
    input.SetPopupOptionsFontScale(kTextScale, kTextScale, kTextScale);
}

// The font is shared by the whole program and keeps its settings between calls, so formatting,
// scale and colour are set afresh for each text.
void DrawText(const char* text, float x, float y, Color color, uint32_t formatting = 0)
{
    ZRFont& font = *g_App->font;
    font.SetFormatting(formatting);
    font.SetScale(kTextScale, kTextScale, kTextScale);
    font.SetColor(color);
    font.Draw(text, x, y, 0.0f);
}

void DrawTitle(const char* title)
{
    DrawText(title, 10, 7, Color::White, kTextScreenCentre);
}

bool WasPressed(uint32_t button)
{
    return g_IInputMan.GetInput().GetEdge(0, button);
}

// Stops at both ends and does not wrap round. With a count of 0 a cursor at 0 stays there, since 0
// < -1 is false.
void MoveCursor(int32_t& cursor, int32_t count)
{
    if (WasPressed(kButtonUp) && cursor > 0)
        --cursor;
    if (WasPressed(kButtonDown) && cursor < count - 1)
        ++cursor;
}

/// The name of a file in the latest listing of system memory; null if there is none.
const char* SaveNameAt(int32_t index)
{
    // Only the upper end is tested. Callers pass a loop index that starts at 0, or a cursor that
    // MoveCursor never takes below 0. A cursor left beyond a listing that has since shrunk gives
    // null here.
    if (index >= g_App->fileIO->GetNumFiles(kSaveDevice))
        return nullptr;
    const _DirEntry* entry = g_App->fileIO->GetDirectoryEntry(kSaveDevice, index);
    return entry ? entry->name : nullptr;
}

/// A name that does not fit the manager's file name would be cut, and another file loaded.
bool CanLoad(const char* name)
{
    // Strictly less, to leave room for the terminating zero: the longest name that passes has
    // kFileNameSize - 1 characters.
    return name && std::strlen(name) < GLoadSaveMan::kFileNameSize;
}

}  // namespace

void ZRMemoryCard::Init()
{
    const auto width = static_cast<float>(g_App->display->GetWidth());
    const auto height = static_cast<float>(g_App->display->GetHeight());
    // The virtual size equals the display's own, so one unit of the view is one pixel. The field
    // of view, a quarter of pi, is 45 degrees.
    g_App->renderTarget->CreateContext(&m_renderTarget, {.type = RenderTargetType::Screen,
                                                         .function = RenderTargetFunc::Perspective,
                                                         .depthFlags = kTargetDepth,
                                                         .fieldOfView = Math::Pi * 0.25f,
                                                         .nearZ = 1.0f,
                                                         .farZ = 1000.0f,
                                                         .width = width,
                                                         .height = height,
                                                         .virtualWidth = width,
                                                         .virtualHeight = height,
                                                         .clearAfterCopy = true});
    g_App->materialMgr->CreateMaterial("MatUnlit", PassType::Unlit);

    // The backdrop and the cursor are looked up in this set, so loading it has to come before the
    // two GetTexture calls.
    if (TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, kPopupTextures, "memcard"))
        set->Pin();
    Texture* backdrop = g_App->textureMgr->GetTexture(kPopupTextures, "popupframe");
    Texture* cursor = g_App->textureMgr->GetTexture(kPopupTextures, "cursor");

    Service().Init("GameX", "DEFAULT", "SaveIcon", backdrop, cursor);
    // Mounting comes before SetDevice, so that the service is pointed at a device that is already
    // there.
    g_App->fileIO->MountDevice(kSystemMemoryNumber, 0, kSaveDevice, nullptr, 0);
    Service().SetDevice(kSaveDevice);
    Service().RegisterPopupFunc({DisplayPopup, ClosePopup, GetPopupResult, ClearPopupResult});
    SetUpControllerAlerts(backdrop, cursor);
}

bool ZRMemoryCard::CheckStatus()
{
    // The search runs whatever the operation is doing, but what it finds counts only when the
    // operation is Finished. A result left from an earlier operation is thus not reported while a
    // new one runs.
    const Ending* ending = std::ranges::find(kEndings, Service().GetResult(), &Ending::result);
    if (Service().GetOperation() != Operation::Finished || ending == std::end(kEndings))
        return false;
    // The status goes in as an argument rather than as the format, so a percent sign in a status
    // text would be printed as it stands.
    m_manager.AddStatusMessage(GLoadSaveMan::kStatusSeconds, "%s", ending->status);
    m_manager.ReportResult(ending->result);
    return true;
}

bool ZRMemoryCard::ResizePayload(uint32_t size)
{
    // Lets go of the old block before asking for the new one, so the heap never has to hold both.
    // The old contents are lost even if the new allocation fails.
    payload = {};
    payload = HeapArray<uint8_t>(g_App->GetMainHeap(), size);
    std::ranges::fill(payload, 0);
    // The service is told in either case, since the block it knew of has just been released.
    Service().SetBuffer(payload.data(), payload.size());
    return static_cast<bool>(payload);
}

void ZRMemoryCard::LoadDialog()
{
    DrawTitle("Load Game");
    // Asks for the listing before the count is taken, as the count and the names below both come
    // from the file system's latest listing.
    Service().GetProfileDirectory(kSaveDevice, GLoadSaveMan::kProfileDirectory);
    const int32_t count = g_App->fileIO->GetNumFiles(kSaveDevice);
    for (int32_t index = 0; index < count; ++index) {
        const char* name = SaveNameAt(index);
        // The chosen row is opaque and the others half transparent. Rows are 20 units apart from
        // 40 down, so index 2 is drawn at 40 + 20 * 2 = 80.
        const Color color(255, 255, 255, index == m_loadCursor ? 255 : 128);
        DrawText(name ? name : "< UNUSED SLOT >", 40, 40 + kLineHeight * index, color);
    }

    // The cursor moves after the rows are drawn. If a direction and A are pressed in the same
    // frame, the newly chosen row is loaded, though the highlight was still on the old one.
    MoveCursor(m_loadCursor, count);
    if (const char* name = SaveNameAt(m_loadCursor); CanLoad(name) && WasPressed(kButtonA))
        m_manager.LoadSceneFile(name);
    if (CheckStatus())
        m_manager.SetState(LoadSaveState::Idle);
}

void ZRMemoryCard::DebugDialog()
{
    constexpr uint32_t kFramesPerRefresh = 100;

    DrawTitle("Save/Load Game");
    if (Service().GetOperation() == Operation::Finished || Service().GetOperation() == Operation::None)
        DrawDebugMenu();

    // The buttons are seen in turn: both at once pass through the first card to the second.
    for (const auto& [button, card] : {std::pair(kButtonLeft, 0), std::pair(kButtonRight, 1)}) {
        // The exchange stores the new card and yields the old one, so the device is set again only
        // on a real change. From the second card, both buttons at once go to the first and back,
        // which sets it twice.
        if (WasPressed(button) && std::exchange(m_debugCard, card) != card)
            Service().SetDevice(kSaveDevice);
    }
    // With six items the cursor runs from 0 to 5, which keeps it a valid index for RunDebugItem.
    MoveCursor(m_debugCursor, std::size(kDebugItems));
    if (WasPressed(kButtonA))
        RunDebugItem();

    // The old value of the counter is tested, so the listing is refreshed in the very first frame
    // and then in frames 100, 200 and so on. Only frames that show this dialog are counted.
    if (m_debugFrames++ % kFramesPerRefresh == 0)
        g_App->fileIO->Refresh(kSaveDevice);
    if (Service().GetResult() == MC_RESULT::DevicePresent)
        DrawText("Detect Completed Successfully\n", 10, 60, Color::White, kTextScreenCentre);
}

void ZRMemoryCard::DrawDebugMenu() const
{
    constexpr Color kCardColor(0, 255, 0, 255);
    constexpr Color kItemColor(0, 100, 255, 255);
    constexpr float kFirstItemY = 80.0f;

    DrawText("Card 1", 70, 50, kCardColor);
    DrawText("Card 2", 160, 50, kCardColor);
    for (size_t index = 0; index < std::size(kDebugItems); ++index)
        DrawText(kDebugItems[index].label, 80, kFirstItemY + kLineHeight * index, kItemColor, kTextScreenCentre);
    // Uses the same first line and spacing as the labels, so the marker stays level with its item:
    // a cursor of 3 puts both at 80 + 20 * 3 = 140.
    DrawText("*>", 100, kFirstItemY + kLineHeight * m_debugCursor, Color::White);
    DrawText("*>", m_debugCard == 0 ? 80 : 140, 50, Color::White);
}

void ZRMemoryCard::RunDebugItem() const
{
    constexpr uint32_t kTestFileSize = 1024;

    const DebugItem& item = kDebugItems[m_debugCursor];
    // This item returns before the service's buffer, file name or operation is touched.
    if (item.operation == Operation::None) {
        g_App->fileIO->Refresh(kSaveDevice);
        return g_App->fileIO->Refresh(kSaveDevice);
    }

    if (item.args == DebugArgs::FileAndBuffer || item.args == DebugArgs::FileBufferAndSize)
        Service().SetBuffer(payload.data(), payload.size());
    if (item.args == DebugArgs::FileBufferAndSize)
        Service().dataSize = kTestFileSize;
    if (item.args != DebugArgs::None) {
        Service().SetFilename("test");
        String::Copy(Service().comment, GLoadSaveMan::kComment);
        Service().saveType = SaveType::Game;
    }
    // Comes last, so that the buffer, size, name and comment are in place by the time the service
    // sees the operation.
    Service().SetOperation(item.operation);
}
