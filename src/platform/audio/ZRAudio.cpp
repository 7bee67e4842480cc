// The audio service's life cycle and its effects. Banks, streams and categories have files of their own.

#include "platform/audio/ZRAudio.h"

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/CategoryFade.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRFileIO.h"

ZRAudio::ZRAudio() : m_streams(4), m_soundBanks(4), m_streamBanks(4), m_fades(4) {}

ZRAudio::~ZRAudio()
{
    // Shutdown ends the streams while their banks are still loaded. It returns at once if it has
    // already run.
    Shutdown();
    UnloadAllStreamBanks();
    for (const _CategoryFade* fade : m_fades)
        delete fade;
}

bool ZRAudio::Init(const char* device, uint32_t flags)
{
    m_currentBank = nullptr;
    m_currentStreamBank = nullptr;
    m_updateFlags = flags;
    m_device = AudioName(device);
    m_hal = std::make_unique<HALAudio>();
    m_hal->Init(device);
    // The pool is handed to the hardware layer, so m_hal must exist by now.
    InitBankPool();

    m_hal->SetEffect(EFFECTTYPE::None, 1.0f);
    m_hal->SetMasterWetDry(true, false);
    m_hal->SetSoundMode(GetSoundMode());
    return true;
}

bool ZRAudio::Update()
{
    if (!m_hal)
        return false;
    m_hal->ErrorCheck();
    g_App->fileIO->Sync();

    UpdateStreams();
    m_hal->UpdateSFX();
    // Must follow UpdateSFX. A new effect has `playing` false until that has seen its console
    // voice, and would otherwise be recycled while it sounds.
    RecycleVoices();
    if (m_updateFlags & kUpdateListener)
        m_hal->UpdateListener();
    UpdateFades();
    return true;
}

void ZRAudio::Shutdown()
{
    if (!m_hal)
        return;
    // Whatever goes through m_hal has to happen before it is reset.
    EndAllStreams();
    FreeBankPool();
    UnloadAllSoundBanks();
    m_hal->Shutdown();
    m_hal.reset();
}

SOUNDMODE ZRAudio::GetSoundMode() const
{
    return HALAudio::GetSoundMode();
}

void ZRAudio::InitBankPool()
{
    m_voices = std::make_unique<SFXVoice[]>(kVoiceCount);
    for (uint32_t i = 0; i < kVoiceCount; ++i)
        Enqueue(&m_voices[i]);
    m_hal->InitBankPool({m_voices.get(), kVoiceCount});
}

void ZRAudio::FreeBankPool()
{
    // The hardware layer was given a view of this array, so it lets go first. The list pointers
    // lead into the array too and are cleared with it.
    m_hal->FreeBankPool();
    m_voices.reset();
    m_freeHead = m_freeTail = m_playing = m_lastVoice = nullptr;
}

SFXVoice* ZRAudio::Dequeue()
{
    // Taking the last voice leaves m_freeTail stale. That does no harm, because Enqueue looks at
    // the tail only when the head is set.
    SFXVoice* voice = m_freeHead;
    if (voice)
        m_freeHead = voice->next;
    return voice;
}

void ZRAudio::Enqueue(SFXVoice* voice)
{
    // Voices join at the tail and leave from the head, so the one freed last is reused last.
    voice->next = nullptr;
    (m_freeHead ? m_freeTail->next : m_freeHead) = voice;
    m_freeTail = voice;
}

SFXVoice* ZRAudio::TakeVoice()
{
    SFXVoice* voice = Dequeue();
    if (voice) {
        voice->next = m_playing;
        m_playing = voice;
    }
    return voice;
}

void ZRAudio::RecycleVoices()
{
    // `link` is the pointer that leads to the current voice, so the head needs no special case.
    // With A, B, C playing and B ended, A's `next` is set to C and B joins the free queue. The
    // unlinking comes first because Enqueue clears `next`.
    for (SFXVoice** link = &m_playing; SFXVoice* voice = *link;) {
        if (voice->playing) {
            link = &voice->next;
        } else {
            *link = voice->next;
            Enqueue(voice);
        }
    }
}

SFXVoice* ZRAudio::FindVoice(const char* effect)
{
    // Searches the whole pool, not just the playing list, and the first match wins. Before Init
    // and after Shutdown there is no pool and the answer is null.
    for (uint32_t i = 0; m_voices && i < kVoiceCount; ++i) {
        if (m_voices[i].effectName == effect)
            return &m_voices[i];
    }
    return nullptr;
}

int32_t ZRAudio::PlaySFXBank(const char* bank, const char* effect, bool wet, bool loop, const _Audio3D* audio3D, float)
{
    return StartEffect(FindBank(bank), effect, wet, loop, audio3D);
}

int32_t ZRAudio::PlaySFX(const char* effect, bool wet, bool loop, const _Audio3D* audio3D, float)
{
    return StartEffect(m_currentBank, effect, wet, loop, audio3D);
}

int32_t ZRAudio::StartEffect(_AudioBank* bank, const char* name, bool wet, bool loop, const _Audio3D* audio3D)
{
    // A start that fails after this leaves its voice for the next update to recycle.
    SFXVoice* voice = name ? TakeVoice() : nullptr;
    // No sounding voice is taken over: once all 64 are in use, a new effect is refused.
    if (!voice || !bank)
        return -1;

    // Groups are looked up first, so a group hides an effect of the same name. An empty group
    // leaves the name null, which finds no effect and ends in -1.
    _AudioBank_VariationEntry* group = bank->groups.Find(name);
    if (group)
        name = group->members.empty() ? nullptr : group->members[UpdateRandomTable(&group->randomTable)].name.c_str();
    int32_t index = -1;
    const _AudioBank_SFX* effect = FindSFXBank(bank, name, &index);
    if (!effect)
        return -1;

    voice->wet = wet;
    voice->baseVolume = DBToVol(effect->decibels);
    voice->category = AudioName(effect->category);
    // An effect at -10 dB has a base volume of 0.5. In a category at 0.5 it starts at 0.25, while
    // baseVolume keeps the 0.5 for later changes of the category.
    const float volume = AdjustVolumeBasedOnCategory(effect->category.c_str(), voice->baseVolume);
    m_hal->PlaySFX(*bank, index, group, voice, volume, loop, audio3D);
    m_lastVoice = voice;
    return index;
}

int32_t ZRAudio::PadPlaySFXBank(uint32_t controller, const char* bankName, const char* effect, float volume, bool)
{
    _AudioBank* bank = FindBank(bankName);
    int32_t index = -1;
    // The effect is looked up before a voice is taken, so an unknown name costs none. m_lastVoice
    // is left alone.
    SFXVoice* voice = FindSFXBank(bank, effect, &index) ? TakeVoice() : nullptr;
    if (!voice)
        return -1;
    m_hal->PadPlayAudio(controller, *bank, index, voice, volume);
    return index;
}

void ZRAudio::StopSFX(const char* effect)
{
    SFXVoice* voice = FindVoice(effect);
    if (!voice || !voice->playing)
        return;
    m_hal->StopSFX(voice);
    // Without its name the voice can't be found again. It stays in the playing list until the next
    // Update recycles it.
    voice->effectName.Clear();
    voice->effectIndex = -1;
    voice->playing = false;
}

void ZRAudio::StopAllSFX()
{
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        if (voice->playing)
            m_hal->StopSFX(voice);
        // The voices are only marked, not unlinked, so the walk can go on through `next`.
        voice->playing = false;
    }
}

void ZRAudio::PauseSFX(const char* effect, bool pause)
{
    if (SFXVoice* voice = FindVoice(effect))
        m_hal->PauseSFX(voice, pause);
}

void ZRAudio::PauseAllSFX(bool pause)
{
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        if (voice->playing)
            m_hal->PauseSFX(voice, pause);
    }
}

bool ZRAudio::IsSFXPlaying(const SFXVoice* voice) const
{
    // The console voice covers an effect started since the last Update, for which `playing` is
    // still false.
    return voice && (voice->playing || voice->consoleVoice);
}

void ZRAudio::SetVolumeSFX(SFXVoice* voice, float volume)
{
    if (voice && voice->playing)
        m_hal->SetVolumeSFX(voice, volume);
}

void ZRAudio::SetListenerPositionVelocity(const _Audio3D* listener)
{
    if (m_hal)
        m_hal->SetListenerPositionVelocity(listener);
}

void ZRAudio::SetPositionVelocity(SFXVoice* voice, const _Audio3D* source)
{
    voice->source = *source;
}

AudioHold ZRAudio::HoldStreams()
{
    // Counting up first makes the first hold 1, since 0 is None.
    const AudioHold hold{++m_holdCount};
    for (_AudioStream* stream : m_streams) {
        // Testing the request rather than the state also catches a stream that is still starting.
        // One that an earlier hold paused is skipped and keeps that hold's mark, so overlapping
        // holds may be released in any order.
        if (!stream->pauseRequested) {
            m_hal->PauseStream(stream, true);
            // Set after the call, because PauseStream resets the mark to None.
            stream->hold = hold;
        }
    }
    return hold;
}

AudioHold ZRAudio::HoldAll()
{
    const AudioHold hold = HoldStreams();
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        // Goes by the console voice, so effects started since the last Update are held as well.
        if (voice->consoleVoice && !voice->paused) {
            m_hal->PauseSFX(voice, true);
            voice->hold = hold;
        }
    }
    return hold;
}

void ZRAudio::Release(AudioHold hold)
{
    // None marks everything that no hold has paused, so without this check the game's own pauses
    // would be undone.
    if (hold == AudioHold::None)
        return;
    for (_AudioStream* stream : m_streams) {
        // Resuming clears the mark, so a second release of the same hold finds no stream to
        // resume.
        if (stream->hold == hold)
            m_hal->PauseStream(stream, false);
    }
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        if (voice->hold == hold)
            m_hal->PauseSFX(voice, false);
    }
}
