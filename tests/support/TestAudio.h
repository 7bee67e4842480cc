#pragma once

#include "disc/formats/audio/AudioWriter.h"
#include "platform/audio/ZRAudio.h"
#include "tests/support/Sound.h"
#include "tests/support/TestApp.h"

/// Records all sound from its construction on.
class SoundRecording {
public:
    SoundRecording();

    Sound Finish() const;

private:
    const TempFolder m_folder;
};

/// A TestApp whose audio service has started.
class TestAudio : public TestApp {
public:
    explicit TestAudio(host::Settings settings = {});

    ZRAudio* operator->() const { return g_App->audio; }

    /// Each puts a bank on the disc, loads it under the same name and makes it current.
    void Load(const std::string& name, const disc::SoundBank& bank) const;
    void Load(const std::string& name, const disc::StreamBank& bank) const;

    /// Lets the time pass, with an update of the service at the end of every frame of 10 ms.
    void Run(double seconds) const;

    /// The same, and what was heard meanwhile.
    Sound Listen(double seconds) const;
};
