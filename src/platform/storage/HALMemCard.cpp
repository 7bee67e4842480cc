/*
 * Carries out the save service's requests on a worker thread, one at a time, and talks to the
 * player through popups while it does. MemcardThread calls Serve round after round; Serve hands
 * the pending request to Run and stores the result in the service that both share. A request that
 * comes back without a result stays pending and starts afresh in the next round. Saves are packed
 * and unpacked by the service's container and travel through block-sized heap buffers to the file
 * service. When a step fails, the device's status often decides which message follows, so it has
 * to be read before another file operation replaces it.
 */
#include "platform/storage/HALMemCard.h"

#include "graphics/texture/ZRTextureMgr.h"
#include "host/Settings.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/HALFileIO.h"
#include "platform/ui/ZRPopups.h"
#include "platform/util/Align.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"
#include "platform/util/codecs/CHelix.h"

#include <algorithm>
#include <cstdio>

namespace {

using enum SaveChoice;

constexpr const char* kPictureSet = "SaveGame";

// Copies as much as fits: a smaller picture leaves the rest of `target` as it was, a larger one is
// cut. False, with nothing copied, tells Init that the set has no picture of that name.
bool CopyPicture(const char* name, std::span<uint8_t> target)
{
    const Texture* texture = g_App->textureMgr->GetTexture(kPictureSet, name);
    if (!texture)
        return false;
    const std::span<const uint8_t> texels = texture->GetImage().texels;
    std::copy_n(texels.begin(), std::min(texels.size(), target.size()), target.begin());
    return true;
}

/// Zeros, in whole blocks as system memory moves them. Empty when the heap has no room.
HeapArray<uint8_t> MakeFileBuffer(uint64_t size)
{
    HeapArray<uint8_t> buffer(g_App->secondHeap, AlignUp<uint64_t>(size, ZRMemCard::kBlockSize));
    // The padding after the data is written to the file along with it, so it must not carry
    // whatever the heap held before.
    std::fill(buffer.begin(), buffer.end(), 0);
    return buffer;
}

}  // namespace

bool HALMemCard::Init(const char* iconFile)
{
    const std::string& key = host::CurrentSettings().saveKey;
    ZRHelix.SetKey(key.data(), static_cast<uint32_t>(key.size()));

    if (!g_App->textureMgr->LoadTextureSet(kDiscDevice, kPictureSet, iconFile))
        return false;

    SaveBanner& banner = m_service.banner;
    CopyPicture("banner", banner.picture);
    constexpr const char* kIconNames[SaveBanner::kMaxIcons] = {"icon0", "icon1", "icon2", "icon3"};
    banner.iconCount = 0;
    // Counting stops at the first picture missing, so icons must be numbered without a gap: with
    // icon0, icon1 and icon3 the count is 2. The limit is tested first, which keeps the index
    // inside both arrays.
    while (banner.iconCount < SaveBanner::kMaxIcons &&
           CopyPicture(kIconNames[banner.iconCount], banner.icons[banner.iconCount]))
        ++banner.iconCount;
    // The pictures have been copied into the banner, so the set is not needed any longer.
    g_App->textureMgr->UnloadTextureSet(kPictureSet);
    return true;
}

// The stop flag is looked at only between rounds, so a request under way comes to its end, or to
// its next retry, before the thread leaves.
void HALMemCard::MemcardThread(void* backEnd)
{
    auto& self = *static_cast<HALMemCard*>(backEnd);
    while (!self.m_service.m_stop) {
        self.Serve();
        ZRThread::YieldTime(1);
    }
}

// A request goes from its own value to Finished and, one round later, to Idle. The focus is given
// back in that later round, before a new request can be taken up.
void HALMemCard::Serve()
{
    Request& request = m_service.m_request;
    if (request == Request::Finished) {
        g_App->popups->RestoreFocus(ZRMemCard::kPopupName);
        request = Request::Idle;
    }
    if (request == Request::Idle)
        return;

    g_App->inputManager->pollAnalog = true;
    // An empty outcome leaves `request` as it is, so the next round runs it again from its start,
    // with analogue polling still on.
    const Outcome outcome = Run(request);
    m_service.RemovePopup();
    if (outcome) {
        // The result goes in before the request turns Finished; the other way round, a finished
        // request could be seen with the result of the one before.
        m_service.m_workerResult = *outcome;
        request = Request::Finished;
        g_App->inputManager->pollAnalog = false;
    }
}

// Only StartupControllerCheck and Save can answer without a result, to be run again. A request
// without a case of its own repeats the last result.
HALMemCard::Outcome HALMemCard::Run(Request request)
{
    switch (request) {
    case Request::Detect:
        return m_service.m_device && Device().available ? MC_RESULT::DevicePresent : MC_RESULT::NoDevice;
    case Request::StartupCheck:
        return StartupCheck();
    case Request::ControllerCheck:
        return StartupControllerCheck();
    case Request::Save:
        return Save();
    case Request::Load:
        return Load();
    case Request::GetHeader:
        return GetHeader();
    case Request::Delete:
        return Delete();
    case Request::DeleteProfile:
        return DeleteProfile();
    default:
        return m_service.m_workerResult;
    }
}

MC_RESULT HALMemCard::StartupCheck()
{
    SetTitle(ZRMemCardAlertText);
    if (!CheckDevice())
        return MC_RESULT::NoDevice;
    // Refreshed before the room is measured. If there is too little, ReportNoRoom reads the reason
    // from the status that the measuring left.
    g_App->fileIO->Refresh(Device().id);
    return HasRoomFor(m_service.expectedSaveSize) ? MC_RESULT::StartupCheckPassed : ReportNoRoom();
}

HALMemCard::Outcome HALMemCard::StartupControllerCheck()
{
    ZRInputManager& input = *g_App->inputManager;
    const uint32_t pad = input.alerts.GetPad();
    g_App->popups->listeningPad = static_cast<int32_t>(pad);
    SetTitle(ZRMemCardControllerAlertText);

    const bool connected = input.IsControllerConnected(pad);
    // A missing Nunchuk matters only on an active pad; a remote that is connected but not active
    // passes.
    if (!connected || (input.pads[pad].active && input.GetDevice(pad) != PadDevice::Nunchuk)) {
        // Whatever the player does about it, the next round looks at the remote again.
        Tell(connected ? SaveMessage::ConnectNunchuk : SaveMessage::RemoteInterrupted);
        // Without an interruption the request stays pending, so the player is told again each
        // round until the remote is in order. An interruption ends it.
        return m_service.IsInterrupted() ? Outcome(MC_RESULT::NoDevice) : std::nullopt;
    }

    // Only a player's remote has been looked at; any other is left to the alerts.
    if (input.pads[pad].active)
        input.pads[pad].extensionCheck = false;
    m_service.controllerCheckPassed = true;
    return MC_RESULT::ControllerCheckPassed;
}

HALMemCard::Outcome HALMemCard::Save()
{
    SetTitleWithSaveType(ZRMemCardSaveText);
    // An interrupted question returns None, which is not Yes, so nothing is written without the
    // player's clear consent.
    if (Ask(SaveMessage::ConfirmSave, Yes, {No, Yes}) != Yes) {
        Tell(SaveMessage::SaveCancelled);
        return MC_RESULT::SaveCancelled;
    }
    if (!CheckDevice())
        return MC_RESULT::NoDevice;

    // Found out before the writing, since afterwards the file would be there in either case. It
    // chooses both the progress message and the one for a failure.
    const bool overwriting = FileExists(m_service.profileDirectory, m_service.m_filename);
    if (overwriting)
        m_service.RemovePopup();
    if (!HasRoomFor(m_service.dataSize))
        return ReportNoRoom();

    m_service.DisplayTimedMessage(overwriting ? SaveMessage::Overwriting : SaveMessage::Saving);
    // The save is reported as completed only if the data folder on the disc can be listed again as
    // well.
    if (WriteSave() && g_App->fileIO->GetDirectory(kDiscDevice, kDataFolder)) {
        Tell(SaveMessage::SaveCompleted);
        return MC_RESULT::SaveCompleted;
    }

    // HALFileIO::Write leaves this status when system memory refuses the data. No retry is offered
    // then.
    if (Device().status == MC_RESULT::Corrupt) {
        Tell(SaveMessage::MemoryDamaged);
        return MC_RESULT::SaveFailed;
    }
    const SaveChoice choice =
        Ask(overwriting ? SaveMessage::OverwriteFailed : SaveMessage::SaveFailed, Retry, {Cancel, Retry});
    // An empty outcome makes Serve start the whole save again, from the confirmation on. An
    // interruption must give a result instead, or the request would keep coming back.
    return choice == Retry && !m_service.IsInterrupted() ? Outcome() : MC_RESULT::SaveFailed;
}

bool HALMemCard::WriteSave()
{
    const uint64_t total = SaveContainer::TotalSize(m_service.dataSize);
    HeapArray<uint8_t> buffer = MakeFileBuffer(total);
    // The order matters: `first` may only be asked for as many bytes as the span has, so the size
    // is checked before it is called.
    if (!buffer || m_service.dataSize > m_service.m_buffer.size() ||
        !m_service.container.Pack(m_service.m_buffer.first(m_service.dataSize), buffer, *g_App->secondHeap))
        return false;

    ZRFileIO& files = *g_App->fileIO;
    ZR_FP* const file = files.Open(Device().id, m_service.m_filename, kOpenWrite | kOpenBinary);
    // The file service moves whole blocks but answers with the length asked for, so comparing with
    // `total` works although more bytes are written.
    const bool written = files.Write(file, buffer.data(), static_cast<int32_t>(total)) == static_cast<int32_t>(total);
    // Close stands first so that it also runs after a failed write; the other way round, && would
    // skip it and leave the file open.
    return files.Close(file) && written;
}

MC_RESULT HALMemCard::Load()
{
    SetTitleWithSaveType(ZRMemCardLoadText);
    if (!m_service.skipLoadConfirmation && Ask(SaveMessage::ConfirmLoad, Yes, {No, Yes}) == No) {
        Tell(SaveMessage::LoadCancelled);
        return MC_RESULT::LoadCancelled;
    }
    if (!CheckDevice())
        return MC_RESULT::NoDevice;
    if (!FileExists(m_service.profileDirectory, m_service.m_filename))
        return MC_RESULT::NoFile;

    // Checked before memory is asked for and before the size is narrowed to 32 bits. Zero covers
    // an empty file.
    const uint64_t size = g_App->fileIO->GetFileSizeFromFile(Device().id, m_service.m_filename);
    if (size == 0 || size > SaveContainer::kMaxFileSize)
        return ReportDamagedSave("does not have the size of a save");

    m_service.RemovePopup();
    m_service.DisplayTimedMessage(SaveMessage::Loading);
    HeapArray<uint8_t> buffer = MakeFileBuffer(size);
    if (!ReadSave(buffer, static_cast<uint32_t>(size))) {
        ReportBadSave(m_service.m_filename, "could not be read whole");
        // Deleting is offered only when there was a buffer to read into and the status does not
        // name corruption.
        if (buffer && Device().status != MC_RESULT::Corrupt)
            return OfferToDeleteSave();
        Tell(SaveMessage::MemoryDamaged);
        return MC_RESULT::LoadFailed;
    }

    // Unpack answers null for success and otherwise the reason, which goes into the report. It is
    // given `size` bytes, without the padding that rounds the buffer up.
    if (const char* fault = m_service.container.Unpack({buffer.data(), size}, m_service.m_buffer, *g_App->secondHeap))
        return ReportDamagedSave(fault);
    Tell(SaveMessage::LoadCompleted);
    return MC_RESULT::LoadCompleted;
}

// `size` may be less than the file, as when GetHeader wants only its beginning. The buffer must
// still hold that size rounded up to whole blocks, as MakeFileBuffer provides.
bool HALMemCard::ReadSave(HeapArray<uint8_t>& buffer, uint32_t size)
{
    if (!buffer)
        return false;
    ZRFileIO& files = *g_App->fileIO;
    ZR_FP* const file = files.Open(Device().id, m_service.m_filename, kOpenRead | kOpenBinary);
    const bool read = files.Read(file, buffer.data(), static_cast<int32_t>(size)) == static_cast<int32_t>(size);
    return files.Close(file) && read;
}

MC_RESULT HALMemCard::ReportDamagedSave(const char* reason)
{
    ReportBadSave(m_service.m_filename, reason);
    Tell(SaveMessage::FileCorrupt);
    return MC_RESULT::Corrupt;
}

// Deleting takes two answers, and the second question has No selected beforehand. Whatever the
// player chooses and however the deletion ends, the result is LoadGivenUp, since nothing was
// loaded.
MC_RESULT HALMemCard::OfferToDeleteSave()
{
    if (Ask(SaveMessage::FileCorrupt, ContinueWithoutLoading, {ContinueWithoutLoading, DeleteFile}) == DeleteFile &&
        Ask(SaveMessage::ConfirmDelete, No, {Yes, No}) == Yes) {
        m_service.DisplayTimedMessage(SaveMessage::Deleting);
        m_service.DisplayPopup(SaveMessage::Deleting, None, {});  // for as long as the deletion takes
        const bool deleted = g_App->fileIO->Delete(Device().id, m_service.m_filename, false);
        Tell(deleted ? SaveMessage::DeleteCompleted : SaveMessage::DeleteFailed);
    }
    return MC_RESULT::LoadGivenUp;
}

MC_RESULT HALMemCard::GetHeader()
{
    SaveHeader unwanted;
    // Without a destination the header is read all the same and dropped, so the result still tells
    // whether it could be read.
    SaveHeader& header = m_service.headerDestination ? *m_service.headerDestination : unwanted;
    // Set first, so that after any failure below the caller finds a size of zero and not that of
    // an earlier save.
    header.totalSize = 0;
    if (!CheckDevice())
        return MC_RESULT::NoFile;
    if (!FileExists(m_service.profileDirectory, m_service.m_filename))
        return MC_RESULT::HeaderNoFile;

    HeapArray<uint8_t> buffer = MakeFileBuffer(SaveHeader::kSize);
    if (!ReadSave(buffer, SaveHeader::kSize))
        return MC_RESULT::HeaderFailed;
    header = SaveHeader::Decode(std::span(buffer).first<SaveHeader::kSize>());
    return MC_RESULT::HeaderRead;
}

MC_RESULT HALMemCard::Delete()
{
    SetTitle(ZRMemCardDeleteText);
    return ConfirmAndDelete(m_service.profileDirectory, m_service.m_filename, false);
}

MC_RESULT HALMemCard::DeleteProfile()
{
    SetTitle(ZRMemCardDeleteProfileText);
    // The profile's folder is itself the entry to be deleted, so it is looked for in the unnamed
    // folder above and deleted by its name from the home.
    return ConfirmAndDelete("", m_service.profileDirectory, true);
}

MC_RESULT HALMemCard::ConfirmAndDelete(const char* folder, const char* name, bool wholeName)
{
    if (Ask(SaveMessage::ConfirmDelete, Yes, {No, Yes}) != Yes) {
        Tell(SaveMessage::DeleteCancelled);
        return MC_RESULT::DeleteCancelled;
    }
    if (!CheckDevice())
        return MC_RESULT::NoDevice;
    // Nothing is deleted unless the name was found first; both failures look the same to the
    // player.
    if (!FileExists(folder, name) || !g_App->fileIO->Delete(Device().id, name, wholeName)) {
        Tell(SaveMessage::DeleteFailed);
        return MC_RESULT::DeleteFailed;
    }

    // A deletion has no result of its own: it repeats the last one.
    Tell(SaveMessage::DeleteCompleted);
    return m_service.m_workerResult;
}

// Also marks the device as available, which is what a later Detect request reports.
bool HALMemCard::CheckDevice()
{
    if (!m_service.m_device || !Device().IsSystemMemory())
        return false;
    Device().available = true;
    return true;
}

bool HALMemCard::FileExists(const char* folder, const char* name)
{
    // The folder is passed on here because Exists is given only the bare name.
    m_service.GetProfileDirectory(Device().id, folder);
    return g_App->fileIO->Exists(Device().id, name) != nullptr;
}

bool HALMemCard::HasRoomFor(uint64_t dataSize)
{
    // The overhead counts twice, which errs on the safe side.
    HALFileIO& files = g_App->fileIO->GetBackEnd();
    // When the save and the banner are both there, no room is measured at all. Otherwise
    // EnoughSpaceNAND comes last and leaves the reason for a refusal in the status.
    return files.SaveExistsNAND(Device(), m_service.m_filename) ||
           files.EnoughSpaceNAND(Device(), GetActualSize(SaveContainer::TotalSize(dataSize)), m_service.m_filename);
}

MC_RESULT HALMemCard::ReportNoRoom()
{
    // Holds the reason only straight after HasRoomFor has failed; a file operation in between
    // would overwrite it.
    const MC_RESULT reason = Device().status;
    if (reason != MC_RESULT::LacksBlocks && reason != MC_RESULT::LacksFiles) {
        Ask(SaveMessage::MemoryFull, ContinueWithoutSaving, {ContinueWithoutSaving});
        return MC_RESULT::NoRoom;
    }

    const SaveMessage message = reason == MC_RESULT::LacksBlocks ? SaveMessage::LacksBlocks : SaveMessage::LacksFiles;
    if (Ask(message, ContinueWithoutSaving, {ContinueWithoutSaving, ReturnToMenu}) == ReturnToMenu)
        g_App->system->BootToBios();
    return MC_RESULT::NoRoom;
}

void HALMemCard::SetTitle(const LocalisedText& title)
{
    String::Copy(m_service.m_popupTitle, title.In(g_App->system->GetLanguage()));
}

void HALMemCard::SetTitleWithSaveType(const LocalisedText& verb)
{
    const Language language = g_App->system->GetLanguage();
    // In these two languages the title is the verb's text alone, without the word for the kind of
    // save.
    if (language == Language::French || language == Language::German)
        return SetTitle(verb);
    std::snprintf(m_service.m_popupTitle, sizeof m_service.m_popupTitle, "%s %s", verb.In(language),
                  m_service.GetSaveTypeWord());
}

// Holds the worker until the player chooses or the service is interrupted. In the second case the
// answer is None, so callers must allow for an answer that is not among `options`. The popup stays
// up afterwards; the next Ask, or Serve at the end of the round, takes it down.
SaveChoice HALMemCard::Ask(SaveMessage message, SaveChoice preselected, std::initializer_list<SaveChoice> options)
{
    m_service.RemovePopup();
    m_service.DisplayPopup(message, preselected, options);
    while (m_service.m_choice == None && !m_service.IsInterrupted()) {
        // The worker does not return to Serve while it waits, so presses of the home button are
        // passed on from inside this loop.
        g_App->inputManager->ForwardHomePress();
        ZRThread::YieldTime(1);
    }
    return m_service.m_choice;
}

// Waits like Ask, so the steps after it run only once the player has confirmed or an interruption
// has come.
void HALMemCard::Tell(SaveMessage message)
{
    Ask(message, Ok, {Ok});
}
