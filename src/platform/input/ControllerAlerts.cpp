// The alerts' main-thread side: noticing, pausing, drawing and resuming.

#include "platform/input/ControllerAlerts.h"

#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/ZRPopups.h"

#include <utility>

namespace {

// Streams, sound effects and the pause flag change together, so sound stops and resumes with the
// game.
void HoldGame(bool hold)
{
    g_App->audio->PauseAllStreams(hold);
    g_App->audio->PauseAllSFX(hold);
    g_App->paused = hold;
}

}  // namespace

void ControllerAlerts::Start()
{
    // Cleared before the thread exists, because its loop ends as soon as it sees the flag set.
    m_quit = false;
    m_thread.Create([](void* self) { static_cast<ControllerAlerts*>(self)->ControllerThread(); },
                    CTHREAD_PRIORITY::Normal, this);
    m_thread.Start();
}

void ControllerAlerts::Stop()
{
    // The waits on the thread test this flag, which lets the join finish. The popup goes after
    // that, when the thread can no longer ask for it.
    m_quit = true;
    m_thread.WaitForObject();
    if (m_popup)
        g_App->popups->Delete(std::exchange(m_popup, nullptr));
}

bool ControllerAlerts::CreatePopup(Texture* backdrop, Texture* cursor, const PopupSounds& sounds)
{
    constexpr float kSize = 128.0f;
    constexpr float kCentreY = 120.0f;
    constexpr float kDepth = 1.0f;
    m_popup = g_App->popups->CreatePopup(kPopupName, "ControlP", kSize, kSize, kCentreY, kDepth, backdrop, cursor);
    if (m_popup)
        m_popup->sounds = sounds;
    return m_popup != nullptr;
}

bool ControllerAlerts::MayStart() const
{
    // A kind stays set until ResumeIfFinished clears it, so one alert at a time holds the game.
    return m_kind == Kind::None && m_input.alertChecksEnabled;
}

void ControllerAlerts::CheckRemoved(bool noStartupCheck)
{
    if (!MayStart()) {
        ResumeIfFinished(Kind::Removed);
        return;
    }
    // When startupCheckDone is set, what it refers to decides and the argument is ignored.
    if (m_input.startupCheckDone ? !*m_input.startupCheckDone : noStartupCheck)
        return;

    // The lowest pad with a problem wins; another has to wait until this alert is over.
    for (uint32_t pad = 0; pad < m_input.GetNumberJoypadsInUse(); ++pad) {
        if (!m_input.IsControllerConnected(pad) || m_input.pads[pad].extensionCheck) {
            Begin(Kind::Removed, pad);
            return;
        }
    }
}

void ControllerAlerts::CheckTooFar(uint32_t pad)
{
    if (!m_input.pads[pad].tooFar || !MayStart())
        ResumeIfFinished(Kind::TooFar);
    else if (g_App->memCard->controllerCheckPassed)
        Begin(Kind::TooFar, pad);
}

void ControllerAlerts::CheckLowBattery(uint32_t pad)
{
    ZRInputManager::Pad& state = m_input.pads[pad];
    if (!state.lowBattery || !MayStart()) {
        ResumeIfFinished(Kind::LowBattery);
    } else if (state.lowBatteryArmed && m_input.IsControllerConnected(pad) && g_App->memCard->controllerCheckPassed) {
        // Disarmed so that the same low battery does not warn again at once; HALInputMgr arms it
        // again on a connection change or periodically.
        state.lowBatteryArmed = false;
        Begin(Kind::LowBattery, pad);
    }
}

void ControllerAlerts::Begin(Kind kind, uint32_t pad)
{
    // Must be read before HoldGame, which sets the pause itself.
    m_pausedGame = !g_App->IsEnginePaused();
    if (m_pausedGame)
        HoldGame(true);
    m_kind = kind;
    m_pad = pad;
    m_state = State::Starting;
}

void ControllerAlerts::ResumeIfFinished(Kind kind)
{
    if (m_state != State::Finished || m_kind != kind)
        return;
    // A game that was paused before the alert, and still is, stays paused.
    if (m_pausedGame || !g_App->IsEnginePaused())
        HoldGame(false);
    m_kind = Kind::None;
}

// The main thread's half of the exchange: it carries out what the thread asked for through the
// flags, and returns false once Stop has begun.
bool ControllerAlerts::UpdatePopup()
{
    if (m_quit)
        return false;

    ZRPopups& popups = *g_App->popups;
    if (m_showing)
        popups.DisplayPopup(kPopupName, m_info);
    if (std::exchange(m_closeRequested, false)) {
        popups.ClosePopup(kPopupName);
        m_showing = false;
    }
    // Comes before the result is read, so that an old answer is not taken for a new one.
    if (std::exchange(m_clearRequested, false))
        popups.ClearPopupResult(kPopupName);
    if (m_showing)
        m_result = popups.GetPopupResult(kPopupName, m_info);

    RunHandler();
    return true;
}

// Takes at most one step per update. Starting is retried until the popup gets the focus, and
// Waiting lasts until the thread has set the request back to None. Finished survives until the
// next call, which gives the checks in between their chance to resume the game.
void ControllerAlerts::RunHandler()
{
    if (m_state == State::Starting && g_App->popups->SetFocus(kPopupName)) {
        m_request = Request::RunDialogue;
        m_state = State::Waiting;
    } else if (m_state == State::Waiting && m_request == Request::None) {
        m_state = State::Finished;
    } else if (m_state == State::Finished) {
        m_state = State::Idle;
    }
}
