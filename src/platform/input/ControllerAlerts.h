#pragma once

#include "platform/core/ZRThread.h"
#include "platform/ui/PopupInfo.h"

#include <cstdint>

class PopupItem;
class Texture;
class ZRInputManager;
enum class AlertMessage;

/// Holds the game while a remote is lost, lacks its Nunchuk, is too far away or runs low, and tells the player so.
///
/// The main thread notices, pauses, draws and resumes (ControllerAlerts.cpp). What to say and how long to wait is up to
/// a thread of the alerts' own (ControllerDialogues.cpp). The two take turns and share plain fields.
class ControllerAlerts {
public:
    static constexpr const char* kPopupName = "Control";

    explicit ControllerAlerts(ZRInputManager& input) : m_input(input) {}

    void Start();

    /// Joins the thread, whatever it is waiting for, and deletes the popup.
    void Stop();

    bool CreatePopup(Texture* backdrop, Texture* cursor, const PopupSounds& sounds);
    PopupItem* GetPopup() const { return m_popup; }

    // The steps of an input update, in their order
    void CheckRemoved(bool noStartupCheck);
    bool UpdatePopup();
    void CheckTooFar(uint32_t pad);
    void CheckLowBattery(uint32_t pad);

    /// Whether no alert is showing, or about to.
    bool IsIdle() const { return m_state == State::Idle; }

    /// The pad that the latest alert was about; 0 before the first.
    uint32_t GetPad() const { return m_pad; }

    /// The text that is on the screen, or null.
    const char* GetShownText() const { return m_showing ? m_info.body : nullptr; }

private:
    enum class Kind { None, Removed, TooFar, LowBattery };
    enum class State { Idle, Starting, Waiting, Finished };
    enum class Request { None, RunDialogue, RestoreFocus };
    enum class Wait { ForChoice, ForChoiceOrLoss };

    bool MayStart() const;
    void Begin(Kind kind, uint32_t pad);
    void ResumeIfFinished(Kind kind);
    void RunHandler();

    // On the thread
    void ControllerThread();
    void RunDialogue();
    void ControllerCheck();
    void AskForExtension();
    void AskForRemoteAndNunchuk();
    void ControllerTooFar();
    void ControllerLowPower();
    bool Ask(AlertMessage message, Wait wait);
    void DisplayPopup(AlertMessage message);
    bool WaitOnResult(Wait wait);
    void RemovePopup();
    void ClearPopupResult() { m_clearRequested = true; }

    ZRInputManager& m_input;
    ZRThread m_thread;
    bool m_quit = false;

    Kind m_kind = Kind::None;  ///< From the pause to the resumption.
    State m_state = State::Idle;
    Request m_request = Request::None;
    uint32_t m_pad = 0;
    bool m_pausedGame = false;  ///< It was not paused already.

    PopupItem* m_popup = nullptr;
    _PopupInfo m_info;
    int32_t m_result = kNoPopupResult;
    bool m_showing = false;
    bool m_closeRequested = false;
    bool m_clearRequested = false;
};
