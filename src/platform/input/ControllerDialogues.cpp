// The alerts' thread: what each of them says, and what it waits for.

#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/input/AlertMessages.h"
#include "platform/input/ControllerAlerts.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/SaveMessages.h"
#include "platform/ui/ZRPopups.h"
#include "platform/util/String.h"

#include <cstdio>

// Handles one request per pass: the dialogue first, then the focus on the next pass. Setting None
// comes last, because RunHandler takes it as the sign that the alert is over.
void ControllerAlerts::ControllerThread()
{
    while (!m_quit) {
        if (m_request == Request::RunDialogue) {
            RunDialogue();
            m_request = Request::RestoreFocus;
        } else if (m_request == Request::RestoreFocus) {
            g_App->popups->RestoreFocus(kPopupName);
            m_request = Request::None;
        }
        ZRThread::YieldTime(1);
    }
}

void ControllerAlerts::RunDialogue()
{
    m_input.pollAnalog = true;
    // Waits for the main thread to close whatever is showing before the new dialogue starts.
    RemovePopup();
    g_App->popups->listeningPad = static_cast<int32_t>(m_pad);

    if (m_kind == Kind::Removed)
        ControllerCheck();
    else if (m_kind == Kind::TooFar)
        ControllerTooFar();
    else
        ControllerLowPower();

    RemovePopup();
    m_input.pollAnalog = false;
}

void ControllerAlerts::ControllerCheck()
{
    ZRInputManager::Pad& pad = m_input.pads[m_pad];
    // Copied and then cleared, since the flag also tells which of the cases below applies.
    const bool extensionChanged = pad.extensionCheck;
    pad.extensionCheck = false;

    // A pad that is not active needs no Nunchuk, so a lost remote is reported once and not
    // insisted on.
    if (!pad.active) {
        if (!m_input.IsControllerConnected(m_pad))
            Ask(AlertMessage::Interrupted, Wait::ForChoice);
    } else if (extensionChanged) {
        AskForExtension();
        pad.extensionCheck = false;  // plugging the Nunchuk in has set it again
    } else {
        AskForRemoteAndNunchuk();
    }
}

void ControllerAlerts::AskForExtension()
{
    // Pressing A is not enough: the question returns until the Nunchuk is there, the remote is
    // gone or the alerts stop.
    while (!m_quit && m_input.IsControllerConnected(m_pad) && m_input.GetDevice(m_pad) != PadDevice::Nunchuk) {
        if (!Ask(AlertMessage::ConnectNunchuk, Wait::ForChoiceOrLoss)) {
            if (m_input.pads[m_pad].lowBattery)
                return;
            Ask(AlertMessage::Interrupted, Wait::ForChoice);
        }
    }
}

void ControllerAlerts::AskForRemoteAndNunchuk()
{
    // The remote has to be back before the Nunchuk is asked for.
    while (!m_quit && !m_input.IsControllerConnected(m_pad))
        Ask(AlertMessage::Interrupted, Wait::ForChoice);

    while (!m_quit && m_input.GetDevice(m_pad) != PadDevice::Nunchuk) {
        if (!Ask(AlertMessage::ConnectNunchuk, Wait::ForChoiceOrLoss) && m_input.pads[m_pad].lowBattery)
            return;
    }
}

void ControllerAlerts::ControllerTooFar()
{
    ZRInputManager::Pad& pad = m_input.pads[m_pad];
    while (!m_quit && pad.tooFar) {
        if (!Ask(AlertMessage::TooFar, Wait::ForChoiceOrLoss)) {
            pad.extensionCheck = false;
            return;
        }
    }
}

void ControllerAlerts::ControllerLowPower()
{
    // The flag may have been cleared since the alert began, for instance by a connection callback.
    if (!m_input.pads[m_pad].lowBattery)
        return;
    Ask(AlertMessage::LowBattery, Wait::ForChoiceOrLoss);
    m_input.pads[m_pad].lowBattery = false;
}

/// False when the wait was ended by the loss of the remote.
bool ControllerAlerts::Ask(AlertMessage message, Wait wait)
{
    DisplayPopup(message);
    const bool answered = WaitOnResult(wait);
    // Without this, the next question could be answered by the same press.
    ClearPopupResult();
    return answered;
}

void ControllerAlerts::DisplayPopup(AlertMessage message)
{
    constexpr int8_t kOk = 0;
    const Language language = g_App->system->GetLanguage();
    // Pads count from 0 and players from 1, so pad 2 becomes "3".
    const char player[] = {static_cast<char>('1' + m_pad), '\0'};

    m_info = {};
    String::Copy(m_info.title, ZRMemCardControllerAlertText.In(language));
    std::snprintf(m_info.body, sizeof m_info.body,
                  ZRInputControllerPullTable[static_cast<size_t>(message)].In(language), player);
    m_info.AddOption(kOk, ZRInputChoicesTable[kOk].In(language));
    m_info.preselectedId = kOk;

    m_result = kNoPopupResult;
    // Set after the text and the result are ready, because UpdatePopup starts drawing from m_info
    // when it sees this.
    m_showing = true;
    ZRThread::YieldTime(1);
}

// True also covers stopping, a reset and a power-off, so it does not prove that the player chose
// something.
bool ControllerAlerts::WaitOnResult(Wait wait)
{
    while (m_result == kNoPopupResult && !m_quit) {
        m_input.ForwardHomePress();
        if (wait == Wait::ForChoiceOrLoss && !m_input.IsControllerConnected(m_pad))
            return false;
        if (g_App->resetRequested || g_App->powerRequested)
            break;
        ZRThread::YieldTime(1);
    }
    return true;
}

void ControllerAlerts::RemovePopup()
{
    m_closeRequested = true;
    // UpdatePopup clears the flag when it closes the popup. After m_quit it no longer does, so
    // without that test this loop, and Stop's join with it, would never end.
    while (m_closeRequested && !m_quit)
        ZRThread::YieldTime(10);
}
