#pragma once

#include "platform/audio/SFXVoice.h"
#include "platform/util/PointerList.h"

#include <cstdint>
#include <memory>

class HALAudio;
struct _AudioBank;
struct _AudioBank_Category;
struct _AudioBank_SFX;
struct _AudioStream;
struct _CategoryFade;
struct _StreamBankHeader;
struct _StreamBankInfo;
struct BankDirectory;

enum class FadeKind;

enum class SOUNDMODE { Mono, Stereo, Surround };

/// The audio service: effects from sound banks, music streamed from the disc, and the named categories that scale
/// the volume of both.
///
/// Volumes are linear, from 0 to 1. Names are compared exactly, and a name that matches nothing, or is null, makes
/// the call do nothing. Where a lookup takes an `index`, it receives the position of what was found, or -1.
/// For the main thread only.
class ZRAudio {
public:
    static constexpr uint32_t kVoiceCount = 64;
    static constexpr uint32_t kUpdateListener = 1;  ///< A flag of Init.

    /// As the volume of a stream: its record's. As the target of a fade: silence, or the volume before the fade out.
    static constexpr float kDefaultVolume = -1.0f;

    ZRAudio();
    ~ZRAudio();

    /// Starts the sound hardware. Banks and streams are read from `device` of the file service.
    bool Init(const char* device, uint32_t flags = kUpdateListener);

    /// Once a frame: retires what has ended, restarts looping streams, follows 3D sounds and moves the fades.
    bool Update();

    void Shutdown();

    SOUNDMODE GetSoundMode() const;

    /// Null before Init and after Shutdown.
    HALAudio* GetHAL() const { return m_hal.get(); }

    // Banks

    /// Loads `fileName` (".SBK" if it has no extension) under `bankName`, without making it current.
    bool LoadSoundBank(const char* bankName, const char* fileName);
    /// Also stops the bank's effects.
    bool UnloadSoundBank(const char* bankName);
    bool UnloadAllSoundBanks();
    bool SetBank(const char* bankName);

    /// Loads `fileName` (".STB" if it has no extension) under `bankName`, without making it current.
    bool LoadStreamBank(const char* bankName, const char* fileName);
    /// Also ends the streams that started while the bank was current.
    bool UnloadStreamBank(const char* bankName);
    bool UnloadAllStreamBanks();
    bool SetStreamBank(const char* bankName);
    bool SetStreamBank(_StreamBankHeader* bank);

    _AudioBank* FindBank(const char* name, int32_t* index = nullptr) const;
    _StreamBankHeader* FindStreamBank(const char* name, int32_t* index = nullptr) const;
    static _AudioBank_SFX* FindSFXBank(_AudioBank* bank, const char* name, int32_t* index = nullptr);
    _AudioBank_Category* FindCategory(const char* bankName, const char* category, int32_t* index = nullptr) const;
    _AudioBank_Category* FindCategoryStream(const char* bankName, const char* category, int32_t* index = nullptr) const;

    /// In the current sound bank.
    _AudioBank_Category* FindCategory(const char* category, int32_t* index = nullptr) const;
    /// In the current stream bank.
    _AudioBank_Category* FindCategoryStream(const char* category, int32_t* index = nullptr) const;

    // Effects

    /// Plays an effect, or a member of a variation group, and answers the effect's index in its bank or -1.
    /// A wet effect goes to the reverb and starts at full volume. `audio3D` may be null; `volume` is not used.
    int32_t PlaySFXBank(const char* bank, const char* effect, bool wet, bool loop, const _Audio3D* audio3D,
                        float volume);
    /// The same from the current sound bank.
    int32_t PlaySFX(const char* effect, bool wet, bool loop, const _Audio3D* audio3D, float volume);
    /// Plays an effect, never a group, on the speaker of remote 0 to 3, at a fixed level.
    int32_t PadPlaySFXBank(uint32_t controller, const char* bank, const char* effect, float volume, bool flag);

    /// The voice of the last PlaySFX or PlaySFXBank that succeeded.
    SFXVoice* GetLastVoice() const { return m_lastVoice; }

    /// Stops one voice. Like StopAllSFX and PauseAllSFX it misses an effect started since the last Update, which is
    /// how a menu's click outlives the scene change that it causes.
    void StopSFX(const char* effect);
    void StopAllSFX();
    void PauseSFX(const char* effect, bool pause);
    void PauseAllSFX(bool pause);
    bool IsSFXPlaying(const SFXVoice* voice) const;
    void SetVolumeSFX(SFXVoice* voice, float volume);

    void SetListenerPositionVelocity(const _Audio3D* listener);
    /// Moves a voice that was started with a place. The range is copied too.
    void SetPositionVelocity(SFXVoice* voice, const _Audio3D* source);

    // Streams

    /// Plays a stream of any loaded bank, or a member of a group of the current one. Null if it cannot start, or if
    /// a stream of that name is playing. The stream is valid until it is ended or an Update finds it finished.
    _AudioStream* PlayStream(const char* name, bool loop, bool wet, const _Audio3D* audio3D, float volume);
    /// The same from one bank.
    _AudioStream* PlayStream(const char* bank, const char* name, bool loop, bool wet, const _Audio3D* audio3D,
                             float volume);
    bool EndStream(const char* name);
    bool EndAllStreams();
    /// An id is the stream's position in the list when it started, so two streams may share one.
    bool PauseStream(uint32_t id, bool pause);
    void PauseAllStreams(bool pause);

    _AudioStream* FindStream(const char* name, int32_t* index = nullptr) const;
    _AudioStream* FindStream(uint32_t id, int32_t* index = nullptr) const;
    /// Null past the end of the list.
    _AudioStream* GetStreamPtr(uint32_t index) const;

    // Holds, for screens that interrupt the game and must leave its own pauses as they found them

    /// Pauses the streams that are running.
    AudioHold HoldStreams();
    /// Pauses the streams and the effects that are running.
    AudioHold HoldAll();
    /// Resumes what `hold` paused, unless it has been paused or resumed since.
    void Release(AudioHold hold);

    // Categories

    /// Sets the category's volume in every loaded bank and applies it to what is playing.
    void SetCategoryVolume(const char* category, float volume);
    /// Applies a category's volume to what is playing.
    bool AdjustVolumes(const char* category, float volume);
    /// `volume` times the category's, as the current banks have it.
    float AdjustVolumeBasedOnCategory(const char* category, float volume) const;

    /// From the banks' scale of -100 to 0, on which -10 is half the amplitude.
    static float DBToVol(float dB);

    /// Fades a category of the current banks, or all of them for null. The volume moves by 1 / `duration` a second
    /// and is set to `target` when the time is up. A category that is still fading ignores the request.
    void FadeOutCategory(const char* category, float duration, float target);
    /// A fade in always rises from silence.
    void FadeInCategory(const char* category, float duration, float target);
    void FadeOutCategoryAllBanks(const char* category, float duration, float target);
    void FadeInCategoryAllBanks(const char* category, float duration, float target);

private:
    void InitBankPool();
    void FreeBankPool();
    SFXVoice* Dequeue();
    void Enqueue(SFXVoice* voice);
    SFXVoice* TakeVoice();
    SFXVoice* FindVoice(const char* effect);
    int32_t StartEffect(_AudioBank* bank, const char* name, bool wet, bool loop, const _Audio3D* audio3D);
    void RecycleVoices();

    void StopVoicesOfBank(const char* bankName);
    void UnloadSoundBankAt(int32_t index);
    void UnloadStreamBankAt(int32_t index);

    _AudioStream* PlayStream(const char* name, const _StreamBankInfo& record, bool loop, bool wet,
                             const _Audio3D* audio3D, float volume);
    void EndStreamAt(int32_t index);
    void EndStreamsOfBank(const char* bankName);
    void UpdateStreams();

    _AudioBank_Category* FindCurrentCategory(const char* category) const;
    bool IsFading(const char* category) const;
    void FadeCurrentBanks(FadeKind kind, const char* category, float duration, float target);
    void FadeAllBanks(FadeKind kind, const char* category, float duration, float target);
    void FadeBank(FadeKind kind, BankDirectory* bank, float duration, float target);
    void StartFade(FadeKind kind, const char* category, _AudioBank_Category* record, float duration, float target);
    void UpdateFade(_CategoryFade* fade);
    void UpdateFades();

    PointerList<_AudioStream> m_streams;
    PointerList<_AudioBank> m_soundBanks;
    PointerList<_StreamBankHeader> m_streamBanks;
    PointerList<_CategoryFade> m_fades;
    std::unique_ptr<HALAudio> m_hal;
    AudioName m_device;
    _AudioBank* m_currentBank = nullptr;
    _StreamBankHeader* m_currentStreamBank = nullptr;
    uint32_t m_updateFlags = 0;
    uint32_t m_holdCount = 0;

    std::unique_ptr<SFXVoice[]> m_voices;
    SFXVoice* m_freeHead = nullptr;
    SFXVoice* m_freeTail = nullptr;
    SFXVoice* m_playing = nullptr;
    SFXVoice* m_lastVoice = nullptr;
};
