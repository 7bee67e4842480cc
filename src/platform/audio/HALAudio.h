#pragma once

#include "platform/audio/ZRAudio.h"

#include <cstdint>
#include <span>

class FileReader;
struct _AudioBank_VariationEntry;
struct DVDFileInfo;

/// A reverb preset: none, or 1 to 23.
enum class EFFECTTYPE : uint32_t { None = 0, Last = 23 };

/// The audio service's back end: gives effects and streams their console voices and keeps the streams fed.
///
/// The audio interrupt frees the voices of effects that have ended and asks the disc for more of each stream; the
/// disc interrupt stores what arrives. Everything else runs on the main thread.
class HALAudio {
public:
    void Init(const char* device);
    void Shutdown();

    static SOUNDMODE GetSoundMode();

    // This console has nothing to do for these.
    void SetSoundMode(SOUNDMODE) {}
    void SetMasterWetDry(bool /*wet*/, bool /*dry*/) {}
    bool UpdateListener() { return true; }
    bool ErrorCheck() { return true; }

    /// For screens that run their own sound. Until RestoreCallback, no stream is fed and no volume changes.
    void ClearCallback();
    void RestoreCallback();

    /// Either may be called twice in a row. The reverb is silent in between.
    bool InitEffects();
    bool ShutdownEffects();

    /// Chooses the reverb, and the level at which wet sounds are sent to it from now on.
    bool SetEffect(EFFECTTYPE type, float level);

    void SetListenerPositionVelocity(const _Audio3D* listener) { m_listener = *listener; }

    // Effects

    /// Reads the sound table and the samples that follow the bank's header area. False, with a report, if damaged.
    bool LoadSoundBank(FileReader& file, const char* fileName, _AudioBank* bank);
    void UnloadSoundBank(_AudioBank* bank);

    /// A stream bank holds no sound of its own: the console has nothing to load for it.
    bool LoadStreamBank(_StreamBankHeader* /*bank*/, const char* /*fileName*/) { return true; }
    bool UnloadStreamBank(_StreamBankHeader* /*bank*/) { return true; }

    void InitBankPool(std::span<SFXVoice> voices) { m_voices = voices; }
    void FreeBankPool();

    /// If no console voice is free, or the volume is 0, nothing plays. `group` and `audio3D` may be null.
    void PlaySFX(_AudioBank& bank, int32_t index, const _AudioBank_VariationEntry* group, SFXVoice* voice, float volume,
                 bool loop, const _Audio3D* audio3D);
    void PadPlayAudio(uint32_t controller, _AudioBank& bank, int32_t index, SFXVoice* voice, float volume);
    void StopSFX(SFXVoice* voice);
    void PauseSFX(SFXVoice* voice, bool pause);
    bool SetVolumeSFX(SFXVoice* voice, float volume);

    /// Stops what plays on the speaker of a remote that has gone. May be called from an interrupt.
    void StopControllerVoices(int32_t controller);

    /// Refreshes every voice's playing flag, and the level and pan of those that have a place.
    void UpdateSFX();

    // Streams

    /// Opens the file and asks for its header; the sound starts when the first block has arrived.
    bool PlayStream(_AudioStream* stream);
    void EndStream(_AudioStream* stream) { StopStream(stream); }
    /// Starts a stream that has ended from its beginning again. False if that cannot be done.
    bool EndStreamLoop(_AudioStream* stream);
    /// Also true while it is starting or paused. Shows the disc error that the stream has met, if any.
    bool IsStreamPlaying(_AudioStream* stream);
    void PauseStream(_AudioStream* stream, bool pause);
    void PauseAllStreams(bool pause);
    void SetStreamVolume(_AudioStream* stream, float volume);
    bool SetStreamWetDry(_AudioStream* stream, float wet, float dry);
    void Calculate3DStream(_AudioStream* stream);

private:
    /// How a sound with a place is heard.
    struct Placement {
        float volume;
        int32_t pan;
        int32_t span;
    };

    /// The level at which wet sounds start.
    static constexpr float kMasterLevel = 1.0f;

    static void* AudioAlloc(uint32_t size);
    static void AudioFree(void* block);
    static void ax_audio_callback();
    static void ax_drop_voice_callback(void* consoleVoice);
    static void DVDCallback(int32_t result, DVDFileInfo* info);
    static void WiiFrameCallback();

    /// A linear volume in the mixer's tenths of a decibel.
    static int32_t MixerLevel(float volume);
    int32_t ReverbSend() const;
    Placement Place(const _Audio3D& source, float baseVolume, const _AudioBank_Category* category) const;
    void Calculate3D(SFXVoice* voice);

    void WiiPlay(_AudioStream* stream);
    void StopStream(_AudioStream* stream);

    _Audio3D m_listener;
    std::span<SFXVoice> m_voices;
    AudioName m_device;
    EFFECTTYPE m_effectType = EFFECTTYPE::None;
    SOUNDMODE m_soundMode = SOUNDMODE::Stereo;
    float m_effectLevel = 1.0f;
};
