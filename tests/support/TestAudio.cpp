/*
 * Puts sound banks on the temporary disc for the audio service to load, lets virtual time pass in
 * short frames, and hands back what was played as a WAV file read into memory.
 */
#include "tests/support/TestAudio.h"

#include "host/Script.h"
#include "host/audio/Recorder.h"
#include "host/os/Interrupt.h"
#include "platform/storage/Device.h"

#include <gtest/gtest.h>

#include <cmath>

SoundRecording::SoundRecording()
{
    host::RunCommand("record " + m_folder.Path("sound.wav"));
}

Sound SoundRecording::Finish() const
{
    // The recording ends before its file is read. The file lies in this object's folder, so it
    // must be read while the object lives.
    host::StopRecording();
    return Sound::ReadWav(m_folder.Path("sound.wav"));
}

TestAudio::TestAudio(host::Settings settings) : TestApp(std::move(settings))
{
    g_App->audio->Init(kDiscDevice);
}

void TestAudio::Load(const std::string& name, const disc::SoundBank& bank) const
{
    data.Write("audio/sfx/" + name + ".sbk", disc::WriteSoundBank(bank));
    EXPECT_TRUE(g_App->audio->LoadSoundBank(name.c_str(), name.c_str()));
    g_App->audio->SetBank(name.c_str());
}

void TestAudio::Load(const std::string& name, const disc::StreamBank& bank) const
{
    data.Write("audio/streams/" + name + ".stb", disc::WriteStreamBank(bank));
    EXPECT_TRUE(g_App->audio->LoadStreamBank(name.c_str(), name.c_str()));
    g_App->audio->SetStreamBank(name.c_str());
}

void TestAudio::Run(double seconds) const
{
    constexpr double kFrame = 0.01;
    // Rounds to whole frames: 0.256 s gives 26 updates, and 0.004 s gives none.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) {
        host::Sleep(host::SecondsToTicks(kFrame));
        g_App->audio->Update();
    }
}

Sound TestAudio::Listen(double seconds) const
{
    const SoundRecording recording;
    Run(seconds);
    return recording.Finish();
}
