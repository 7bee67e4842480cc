/*
 * Holds the save text, its backup and the gamer tags on the main heap, and handles the results of
 * load and save requests. CreateSaveText must run before the text is cleared or backed up.
 * BackUpSaveText keeps a copy, and when IOCallBack passes on a cancelled save, FinishSave puts
 * that copy back.
 */
#include "game/SaveText.h"

#include "engine/services/save/GLoadSaveMan.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/ui/ZRUI.h"

#include <cstring>
#include <string_view>

namespace {

constexpr uint32_t kAlignment = 5;  // 32 bytes
constexpr std::string_view kUnsetLine = "-1\n";

char* AllocateText(size_t size)
{
    return static_cast<char*>(std::memset(g_App->GetMainHeap()->InternalMallocAligned(size, kAlignment), 0, size));
}

void FreeText(char*& text)
{
    if (ZRMemory* heap = g_App->GetMainHeap())
        heap->Free(text);
    // Nulled even when there is no heap, because BackUpSaveText and FinishSave test the backup's
    // pointer to learn whether there is one.
    text = nullptr;
}

void FinishLoad(MC_RESULT result)
{
    if (result == MC_RESULT::LoadCompleted)
        gCallBackResult = SaveTextOutcome::Loaded;
    else if (result == MC_RESULT::LoadCancelled)
        gCallBackResult = SaveTextOutcome::LoadCancelled;
}

void FinishSave(MC_RESULT result)
{
    if (result == MC_RESULT::SaveCompleted) {
        gCallBackResult = SaveTextOutcome::Saved;
    } else if (result == MC_RESULT::SaveCancelled) {
        gCallBackResult = SaveTextOutcome::SaveCancelled;
        if (tempCustomSaveData)
            std::memcpy(g_cCustomSaveData, tempCustomSaveData, kSaveTextSize);
    }
    // The backup goes whatever the result was, so the next save needs a new one.
    FreeText(tempCustomSaveData);
}

}  // namespace

void CreateSaveText()
{
    g_cCustomSaveData = AllocateText(kSaveTextSize);
    ClearSaveText();
    for (char*& gamerTag : g_cProfile)
        gamerTag = AllocateText(kGamerTagSize);
}

void DestroySaveText()
{
    FreeText(g_cCustomSaveData);
    FreeText(tempCustomSaveData);
    for (char*& gamerTag : g_cProfile)
        FreeText(gamerTag);
}

void ClearSaveText()
{
    std::memset(g_cCustomSaveData, 0, kSaveTextSize);
    for (size_t line = 0; line < kSaveTextLines; ++line)
        kUnsetLine.copy(g_cCustomSaveData + line * kUnsetLine.size(), kUnsetLine.size());
}

void BackUpSaveText()
{
    // A backup that is still held is overwritten, not allocated again.
    if (!tempCustomSaveData)
        tempCustomSaveData = AllocateText(kSaveTextSize);
    std::memcpy(tempCustomSaveData, g_cCustomSaveData, kSaveTextSize);
}

void IOCallBack(LoadSaveState request, MC_RESULT result)
{
    const bool mayPlayOn = result == MC_RESULT::StartupCheckPassed || result == MC_RESULT::NoRoom;
    if (request == LoadSaveState::LoadBuffer)
        FinishLoad(result);
    else if (request == LoadSaveState::SaveBuffer)
        FinishSave(result);
    else if (request == LoadSaveState::SpaceCheck && mayPlayOn)
        g_App->ui->SetFlags(ZRUI::kForbidHomeMenu);
}
