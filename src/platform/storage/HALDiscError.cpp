/*
 * Shows a disc error in place of the game until the drive can read again. The constructor saves
 * the game's pause, background, frame and sound, HandleError runs frames of its own that draw the
 * message and question the drive, and the destructor puts everything back. To question the drive,
 * a small read is started and the drive's status is looked at. That read's record, buffer and flag
 * are shared by the whole file, so only one screen may exist at a time.
 */
#include "platform/storage/HALDiscError.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "host/storage/DVD.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/storage/ZRDiscError.h"
#include "platform/util/Latin1.h"
#include "platform/util/LocalisedText.h"

namespace {

constexpr LocalisedText ZRDiscErrorRetryMsg = {
    "The Game Disc could not be read.\nPlease read the Wii operations\nmanual for more information.",
    "Impossible de lire le disque.\nVeuillez vous référer au mode d'emploi\nWii pour plus de détails."_latin1,
    "Diese Disc kann nicht gelesen werden.\nBitte lies die\nWii-Bedienungsanleitung,\num weitere Informationen zu "
    "erhalten.",
    "No se puede leer el disco.\nConsulta el manual de instrucciones\nde la consola Wii para obtener más\ninformación."_latin1,
    "Impossibile leggere il disco. Per\nmaggiori informazioni, consulta il\nmanuale di istruzioni della\n console Wii.",
    "The Game Disc could not be read.\nPlease read the Wii operations\nmanual for more information.",
};

/// Formats that take the game's title.
constexpr LocalisedText ZRDiscErrorNodiskMsg = {
    "Please insert the\n%s Game Disc.", "Veuillez insérer le disque\n%s"_latin1, "Bitte schiebe die\n%s-Disc ein.",
    "Inserta el\ndisco de %s.",         "Inserire il disco di\ngioco di %s.",    "Please insert the\n%s Game Disc.",
};

constexpr const char* kProbeFile = "DATA_WII/HomeBtn/config.txt";
constexpr int32_t kProbePriority = 2;
constexpr float kTextScale = 2.0f;
constexpr uint32_t kTextColour = Color::White.Packed();
constexpr int32_t kTextColumn = 1;
constexpr int32_t kTextRow = 5;

DVDFileInfo DiscErrorFD;
// The bytes that arrive here are not looked at. Disc reads need a buffer and a length in units of
// 32 bytes.
alignas(32) uint8_t DiscErrorBuf[32];
bool DvdReadInProgress = false;

// The result is ignored, because DriveHasRecovered judges by the drive's status. Clearing the flag
// lets a later frame start the next probe.
void XWiiDVDReadCallback(int32_t, DVDFileInfo* info)
{
    DVDCancel(info);
    DvdReadInProgress = false;
}

/// Gives the drive something to read, so that it finds out about the disc. False while the last read still waits.
bool StartProbe()
{
    if (DvdReadInProgress)
        return false;
    // A refused read gets no callback, but it also leaves the flag false, so a later frame can ask
    // again.
    DvdReadInProgress =
        DVDReadAsyncPrio(&DiscErrorFD, DiscErrorBuf, sizeof DiscErrorBuf, 0, XWiiDVDReadCallback, kProbePriority);
    return true;
}

}  // namespace

HALDiscError::HALDiscError(FileStatus& error)
    : m_error(error), m_wasPaused(g_App->paused), m_wasInFrame(g_App->display->IsInFrame())
{
    ZRDisplay& display = *g_App->display;
    display.GetBackgroundColour(m_background.r, m_background.g, m_background.b, m_background.a);
    display.SetBackgroundColour(0, 0, 0, 0);
    g_WrongDisc = m_error == FileStatus::WrongDisc;

    // Other errors, such as a missing file, leave the game's pause and sound as they are. Without
    // a HAL `m_audioHold` stays empty, and the destructor then leaves the sound alone too.
    if (IsDriveError()) {
        g_App->paused = true;
        if (HALAudio* audio = g_App->audio->GetHAL()) {
            m_audioHold = g_App->audio->HoldAll();
            audio->ClearCallback();
            audio->ShutdownEffects();
        }
    }

    // HandleError begins frames of its own, so a frame that the game has open must end first.
    if (m_wasInFrame)
        display.EndFrame();
    DvdReadInProgress = false;
    DVDOpen(kProbeFile, &DiscErrorFD);  // without it, the drive's status still decides
}

HALDiscError::~HALDiscError()
{
    DVDClose(&DiscErrorFD);
    // The hold is released last, when the callback and the effects are there again for the sounds
    // that resume.
    if (m_audioHold) {
        g_App->audio->GetHAL()->RestoreCallback();
        g_App->audio->GetHAL()->InitEffects();
        g_App->audio->Release(*m_audioHold);
    }

    ZRDisplay& display = *g_App->display;
    display.SetBackgroundColour(m_background.r, m_background.g, m_background.b, m_background.a);
    g_App->debugOut->SetScale(1.0f, 1.0f);
    g_App->paused = m_wasPaused;
    g_WrongDisc = false;
    // The caller was in the middle of a frame and goes on drawing, so it gets an open one back.
    if (m_wasInFrame)
        display.BeginFrame();
}

void HALDiscError::HandleError()
{
    for (bool recovered = false; !recovered;) {
        g_App->display->BeginFrame();
        DrawMessage();
        // Asked after the message is drawn, so even a drive that recovers at once shows it for one
        // frame. That last frame is still rendered and ended, which keeps BeginFrame and EndFrame
        // in pairs.
        recovered = DriveHasRecovered();
        if (!recovered)
            ZRThread_Yield(1);
        g_App->font->Render(true);
        if (!recovered)
            g_App->system->Update();  // the reset and power buttons still work
        g_App->debugOut->Update();
        g_App->display->EndFrame();
    }
}

bool HALDiscError::IsDriveError() const
{
    return m_error == FileStatus::Retry || m_error == FileStatus::NoDisc || m_error == FileStatus::WrongDisc;
}

void HALDiscError::DrawMessage() const
{
    const Language language = g_App->system->GetLanguage();
    ZRDebugOut& out = *g_App->debugOut;
    out.SetScale(kTextScale, kTextScale);
    if (m_error == FileStatus::Retry)
        out.PrintfXY_HAL(kTextColumn, kTextRow, kTextColour, "%s", ZRDiscErrorRetryMsg.In(language));
    else if (IsDriveError())
        out.PrintfXY_HAL(kTextColumn, kTextRow, kTextColour, ZRDiscErrorNodiskMsg.In(language),
                         g_AppSettings.appName.c_str());
    else
        out.PrintfXY_HAL(kTextColumn, kTextRow, kTextColour, "Unhandled Error %d", static_cast<int>(m_error));
}

bool HALDiscError::DriveHasRecovered()
{
    // Nothing the drive does can mend another kind of error, so HandleError goes on showing it.
    if (!IsDriveError())
        return false;

    // A disc taken out during a read error changes the message from the next frame on. NoDisc and
    // WrongDisc share one text, so they need no such switch.
    if (m_error == FileStatus::Retry) {
        const int32_t status = DVDGetDriveStatus();
        if (status == DVD_STATE_NO_DISK || status == DVD_STATE_WRONG_DISK) {
            g_WrongDisc = status == DVD_STATE_WRONG_DISK;
            m_error = g_WrongDisc ? FileStatus::WrongDisc : FileStatus::NoDisc;
            return false;
        }
    }
    if (!StartProbe())
        return false;

    // A disc that is there but cannot be read answers the request for one; the caller then meets the other error.
    const int32_t status = DVDGetDriveStatus();
    // With `m_error` at NoDisc, a status of DVD_STATE_RETRY ends this screen; with `m_error` at
    // Retry, the same status keeps it up.
    return status != DVD_STATE_NO_DISK && status != DVD_STATE_WRONG_DISK &&
           (status != DVD_STATE_RETRY || m_error != FileStatus::Retry);
}
