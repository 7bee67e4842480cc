#pragma once

#include "platform/audio/ZRAudio.h"
#include "platform/storage/FileReader.h"

struct Sprite;

/// Looks after the console's Home menu library: its files, each run of it, and the game's sound around a run.
class HALHomeBtn {
public:
    static constexpr const char* kFocusName = "Home";

    /// False when a file or the icon is missing. The focus is there in any case.
    bool Init();
    void Shutdown();

    void Start();

    /// Runs and draws a frame. False when the player has gone back to the game, which ends the run.
    bool Update();

    /// The sound is paused at the end of the one fade, and resumed at the start of the other.
    void FadeAudioOut(float seconds);
    void FadeAudioIn(float seconds);

    /// True once the fade is over.
    bool FadeAudioUpdate();

    /// The sign that the menu may not be opened; null if it could not be loaded.
    Sprite* GetBanIcon() const { return m_banIcon; }

private:
    bool LoadBanIcon();
    void Exit();
    void WatchResetButton();
    void DeleteSound();

    FileData m_layout;
    FileData m_speakerSounds;
    FileData m_messages;
    FileData m_configuration;
    FileData m_sounds;
    FileData m_soundMemory;  ///< During a run.
    Sprite* m_banIcon = nullptr;

    double m_fadeEnd = 0.0;
    bool m_fadingOut = false;
    bool m_resetWasDown = false;
};
