// The audio back end's life cycle, its levels and its effects. Streams and the reverb have files of their own.

#include "platform/audio/HALAudio.h"

#include "host/audio/AI.h"
#include "host/audio/AXFX.h"
#include "host/audio/MIX.h"
#include "host/audio/SP.h"
#include "host/os/OSThread.h"
#include "host/os/SC.h"
#include "platform/audio/AudioBank.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/Saturate.h"
#include "platform/util/ZRRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

/// The console's part of a sound bank.
struct WiiSoundData {
    SPSoundTable table;
    // SPInitSoundTable ties the table's entries to this block, so the two are kept and freed
    // together.
    FileData samples;
};

namespace {

constexpr uint32_t kEffectPriority = 15;
// In the mixer's tenths of a decibel: -96 dB.
constexpr int32_t kMuted = -960;
constexpr float kSilentVolume = 0.0000001f;
// Six words take 24 bytes, the coefficients 32 and the two histories 8.
constexpr size_t kSoundEntrySize = 64;

/// Within this distance of the origin on both x and z, a sound comes from the middle.
constexpr float kCentreRadius = 0.15f;

/// A sound table is a count and then these entries, big-endian.
SPSoundEntry ReadSoundEntry(ByteReader& in)
{
    // The initialisers run in the order written, which is the order of the words in the file.
    SPSoundEntry entry{.type = SPSoundType{in.U32()},
                       .sampleRate = in.U32(),
                       .startAddress = in.U32(),
                       .loopAddress = in.U32(),
                       .loopEndAddress = in.U32(),
                       .endAddress = in.U32()};
    for (int16_t& coefficient : entry.adpcm.coefficients)
        coefficient = in.I16();
    entry.adpcm.history = {in.I16(), in.I16()};
    entry.adpcm.loopHistory = {in.I16(), in.I16()};
    in.Require(IsPlayableRate(entry.sampleRate), "a sound has an impossible sample rate");
    return entry;
}

uint32_t VaryPitch(uint32_t rate, const _AudioBank_VariationEntry* group)
{
    // A group needs both limits to be other than 0 to vary the pitch; otherwise no random number
    // is drawn.
    if (!group || group->pitchLower == 0 || group->pitchUpper == 0)
        return rate;
    // Limits of -100 and 200 give a range of 300. If 90 is then drawn, that makes 45 steps of 12
    // Hz, so a rate of 32000 becomes 31460 or 32540. The lower limit is widened first because the
    // absolute value of the smallest int32_t does not fit in 32 bits.
    const auto range = static_cast<uint32_t>(group->pitchUpper + std::abs(int64_t{group->pitchLower}));
    const uint32_t steps = g_App->random->IntRange(range) / 2;
    const bool down = g_App->random->IntRange(1) == 1;
    // Below 12, rate / 12 is 0 and the step would be a division by zero.
    if (rate < 12)
        return rate;
    const uint32_t step = rate / (rate / 12);  // 12 Hz at every audible rate
    return down ? rate - step * steps : rate + step * steps;
}

/// A pan or a span of -1 to 1 as the mixer takes it.
int32_t MixerPosition(float position)
{
    // -1 gives 0 and 0 gives the centre; 1 gives twice the centre, which is held to MIX_FRONT at
    // most.
    return std::clamp(Saturate(MIX_CENTRE + MIX_CENTRE * position), 0, MIX_FRONT);
}

void ReleaseConsoleVoice(SFXVoice& voice)
{
    // The pointer is cleared as it is taken, so a second call does nothing. The main thread calls
    // this with interrupts masked, because the audio interrupt releases voices too.
    if (AXVoice* consoleVoice = std::exchange(voice.consoleVoice, nullptr)) {
        MIXReleaseChannel(consoleVoice);
        AXFreeVoice(consoleVoice);
    }
}

void MarkIdle(SFXVoice& voice)
{
    voice.effectIndex = -1;
    voice.effectName.Clear();
    voice.playing = false;
}

/// Makes the voice that of a new effect without a place, with nothing left of the one before.
void AssignEffect(SFXVoice& voice, const _AudioBank& bank, int32_t index, float volume)
{
    // The category, the base volume and the wet flag are left alone. PlaySFX and Calculate3D read
    // them, so they must be set before an effect is played.
    const _AudioBank_SFX& effect = bank.effects.records[index];
    voice.effectIndex = index;
    voice.effectName = AudioName(effect.name);
    voice.bankName = bank.name;
    voice.volume = volume;
    voice.sampleRate = effect.sampleRate;
    voice.mixerPan = MIX_CENTRE;
    voice.mixerSpan = MIX_FRONT;
    voice.is3D = false;
    voice.source.maxDistance = _Audio3D::kUnlimitedRange;
    voice.controller = SFXVoice::kNoController;
    voice.paused = false;
    voice.hold = AudioHold::None;
}

}  // namespace

void HALAudio::Init(const char* device)
{
    m_device = AudioName(device);
    // Read once and before InitEffects, which picks the form of the reverb by it.
    m_soundMode = GetSoundMode();
    AIInit();
    AXInit();
    MIXInit();
    RestoreCallback();
    // The hooks must be in place before InitEffects, so that the reverb takes its memory from
    // them.
    AXFXSetHooks(AudioAlloc, AudioFree);
    InitEffects();
}

void HALAudio::Shutdown()
{
    ShutdownEffects();
    AXQuit();
}

SOUNDMODE HALAudio::GetSoundMode()
{
    switch (SCGetSoundMode()) {
    case SCSoundMode::Mono:
        return SOUNDMODE::Mono;
    case SCSoundMode::Surround:
        return SOUNDMODE::Surround;
    default:
        return SOUNDMODE::Stereo;
    }
}

void HALAudio::ClearCallback()
{
    // With the callback off, effects that have ended also keep their console voices, since the
    // callback is what releases them.
    AXRegisterCallback(nullptr);
}

void HALAudio::RestoreCallback()
{
    AXRegisterCallback(ax_audio_callback);
}

void HALAudio::ax_audio_callback()
{
    WiiFrameCallback();
    for (SFXVoice& voice : g_App->audio->GetHAL()->m_voices) {
        if (!voice.consoleVoice)
            continue;
        // A voice that is not running has either ended or been paused, and only the `paused` flag
        // tells which. A paused one must keep its console voice to be resumed.
        if (AXGetVoiceState(voice.consoleVoice) == AXVoiceState::Running) {
            MIXSetPan(voice.consoleVoice, voice.mixerPan);
            MIXSetSPan(voice.consoleVoice, voice.mixerSpan);
        } else if (!voice.paused) {
            ReleaseConsoleVoice(voice);
        }
    }
    // Comes last so that the pans set in the loop are applied in this same pass.
    MIXUpdateSettings();
}

void HALAudio::ax_drop_voice_callback(void* consoleVoice)
{
    // Only the console voice is known here, so its owner is found by comparing pointers. The
    // effect's index and name stay until UpdateSFX clears them.
    for (SFXVoice& voice : g_App->audio->GetHAL()->m_voices) {
        if (voice.consoleVoice == consoleVoice)
            ReleaseConsoleVoice(voice);
    }
}

int32_t HALAudio::MixerLevel(float volume)
{
    // Written as a negation so that NaN counts as silent, as do 0 and negative volumes.
    if (!(volume > 0.0f))
        return MIX_SILENT;
    // The cube root makes this 100 / 3 * log10(volume), with -100 as the floor, which is then
    // scaled so that -100 becomes MIX_SILENT. A volume of 1 or more gives 0, 0.5 gives about -10
    // and so a tenth of MIX_SILENT, and about 0.001 or less gives MIX_SILENT itself.
    const auto cubeRoot = static_cast<float>(std::pow(double{std::min(volume, 1.0f)}, double{1.0f / 3.0f}));
    const float decibels = std::max(100.0f * static_cast<float>(std::log10(double{cubeRoot})), -100.0f);
    return Saturate(100.0f * decibels) * -MIX_SILENT / 10000;
}

bool HALAudio::LoadSoundBank(FileReader& file, const char* fileName, _AudioBank* bank)
{
    // The sizes must already have been set by ReadSoundBank. The bank is not changed until
    // everything has succeeded.
    const FileData table = file.ReadBlock(bank->headerAreaSize, bank->soundTableSize);
    if (!table)
        return false;
    auto sound = std::make_unique<WiiSoundData>();
    if (bank->samplesSize > 0) {
        sound->samples = file.ReadBlock(bank->headerAreaSize + table.Size(), bank->samplesSize, g_App->secondHeap);
        if (!sound->samples)
            return false;
    }

    ByteReader in(table.Bytes());
    sound->table.entries.resize(in.Count(kSoundEntrySize));
    for (SPSoundEntry& entry : sound->table.entries)
        entry = ReadSoundEntry(in);
    // An effect plays the entry with its own index, so 12 effects with only 10 sounds would leave
    // the last two without an entry.
    in.Require(sound->table.entries.size() >= bank->effects.records.size(), "it has more effects than sounds");
    if (!in.Require(SPInitSoundTable(&sound->table, sound->samples.Bytes()), "a sound lies outside its samples")) {
        ReportBadFile(fileName, in.Error());
        return false;
    }
    // From here the bank owns the data through a plain pointer, and UnloadSoundBank frees it. A
    // bank that is already loaded must be unloaded first, as the old pointer is overwritten.
    bank->sound = sound.release();
    return true;
}

void HALAudio::UnloadSoundBank(_AudioBank* bank)
{
    // Does not stop any voice, so those that play from this bank have to be stopped beforehand. A
    // bank without sound, or a second call, is harmless.
    delete std::exchange(bank->sound, nullptr);
}

void HALAudio::FreeBankPool()
{
    const OSInterruptMask mask;
    // The span is emptied under the mask, so the callbacks find no voices afterwards. The voices
    // themselves belong to whoever passed them to InitBankPool.
    for (SFXVoice& voice : std::exchange(m_voices, {}))
        ReleaseConsoleVoice(voice);
}

void HALAudio::PlaySFX(_AudioBank& bank, int32_t index, const _AudioBank_VariationEntry* group, SFXVoice* voice,
                       float volume, bool loop, const _Audio3D* audio3D)
{
    // Between AXAcquireVoice and the Running state the voice looks like one that has ended, and
    // the audio interrupt would release it. The mask must therefore last to the end of the method.
    const OSInterruptMask mask;
    AssignEffect(*voice, bank, index, volume);
    voice->consoleVoice = AXAcquireVoice(kEffectPriority, ax_drop_voice_callback, nullptr);
    if (!voice->consoleVoice)
        return;
    voice->sampleRate = VaryPitch(voice->sampleRate, group);
    // A sound that starts silent is dropped for good: SetVolumeSFX cannot raise it later, as it
    // has no console voice.
    if (std::abs(volume) <= kSilentVolume) {
        ReleaseConsoleVoice(*voice);
        MarkIdle(*voice);
        return;
    }
    if (audio3D) {
        voice->is3D = true;
        voice->source = *audio3D;
        // What matters here is the pan and the span, which MIXInitChannel is given below.
        Calculate3D(voice);
    }

    // The entry stays looped: once an effect has been played in a loop, it always is.
    SPSoundEntry* entry = SPGetSoundEntry(&bank.sound->table, index);
    if (loop || bank.effects.records[index].loop) {
        entry->type = SPSoundType::Looped;
        entry->loopEndAddress = entry->endAddress;
    }
    SPPrepareSound(entry, voice->consoleVoice, entry->sampleRate);

    // Distance does not count until the next update.
    MIXInitChannel(voice->consoleVoice, {.input = MixerLevel(voice->wet ? kMasterLevel : volume),
                                         .auxA = voice->wet ? ReverbSend() : MIX_SILENT,
                                         .pan = voice->mixerPan,
                                         .span = voice->mixerSpan});
    // Must follow SPPrepareSound, which was given the entry's own rate: this ratio carries the
    // effect's rate with the varied pitch. A rate equal to host::kSampleRate gives 1.
    AXSetVoiceSrcRatio(voice->consoleVoice, static_cast<float>(voice->sampleRate) / host::kSampleRate);
    AXSetVoiceState(voice->consoleVoice, AXVoiceState::Running);
}

void HALAudio::PadPlayAudio(uint32_t controller, _AudioBank& bank, int32_t index, SFXVoice* voice, float volume)
{
    // Masked for the same reason as in PlaySFX: a voice that is not yet running would be released.
    const OSInterruptMask mask;
    AssignEffect(*voice, bank, index, volume);
    voice->category.Clear();
    voice->controller = static_cast<int32_t>(controller);
    voice->consoleVoice = AXAcquireVoice(kEffectPriority, ax_drop_voice_callback, nullptr);
    if (!voice->consoleVoice)
        return;

    const SPSoundEntry* entry = SPGetSoundEntry(&bank.sound->table, index);
    SPPrepareSound(entry, voice->consoleVoice, entry->sampleRate);

    std::array speakers{kMuted, kMuted, kMuted, kMuted};
    // Controller 2 gives {-960, -960, 0, -960}. A number above 3 leaves all four speakers muted,
    // and the sound runs unheard.
    if (controller < speakers.size())
        speakers[controller] = 0;
    // The muted fader keeps the sound out of the main output, so that it is heard from the remote
    // alone.
    MIXInitChannel(voice->consoleVoice, {.fader = kMuted});
    MIXRmtSetVolumes(voice->consoleVoice, speakers);
    AXSetVoiceRmtOn(voice->consoleVoice, true);
    AXSetVoiceState(voice->consoleVoice, AXVoiceState::Running);
}

void HALAudio::StopSFX(SFXVoice* voice)
{
    const OSInterruptMask mask;
    // Frees only the console voice. The index, the name and the playing flag are cleared by the
    // next UpdateSFX.
    ReleaseConsoleVoice(*voice);
}

void HALAudio::PauseSFX(SFXVoice* voice, bool pause)
{
    if (voice->consoleVoice)
        AXSetVoiceState(voice->consoleVoice, pause ? AXVoiceState::Stopped : AXVoiceState::Running);
    voice->paused = pause;
    voice->hold = AudioHold::None;
}

bool HALAudio::SetVolumeSFX(SFXVoice* voice, float volume)
{
    // An effect that has ended keeps its old volume. For one with a place the new level lasts only
    // until the next UpdateSFX, which works it out again from the base volume.
    if (!voice->consoleVoice)
        return false;
    voice->volume = volume;
    MIXSetInput(voice->consoleVoice, MixerLevel(volume));
    return true;
}

void HALAudio::StopControllerVoices(int32_t controller)
{
    const OSInterruptMask mask;
    for (const SFXVoice& voice : m_voices) {
        // Only stops the voice. The audio callback then finds it no longer running and releases
        // it, unless it is paused.
        if (voice.consoleVoice && voice.controller == controller)
            AXSetVoiceState(voice.consoleVoice, AXVoiceState::Stopped);
    }
}

void HALAudio::UpdateSFX()
{
    for (SFXVoice& voice : m_voices) {
        // The interrupt clears nothing but the console voice, so this is where the end of an
        // effect becomes visible to the main thread. A paused effect still has its voice and
        // counts as playing.
        voice.playing = voice.consoleVoice != nullptr;
        if (!voice.playing)
            MarkIdle(voice);
        else if (voice.is3D)
            Calculate3D(&voice);
    }
}

void HALAudio::Calculate3D(SFXVoice* voice)
{
    const Placement heard = Place(voice->source, voice->baseVolume, g_App->audio->FindCategory(voice->category.Text()));
    // The level goes to the mixer at once, whereas the pan and the span are only stored, for the
    // audio callback to pass on.
    MIXSetInput(voice->consoleVoice, MixerLevel(heard.volume));
    voice->mixerPan = heard.pan;
    voice->mixerSpan = heard.span;
}

HALAudio::Placement HALAudio::Place(const _Audio3D& source, float baseVolume, const _AudioBank_Category* category) const
{
    Placement heard{.volume = 0.0f, .pan = MIX_CENTRE, .span = MIX_CENTRE};
    const float distance = (source.position - m_listener.position).Length();
    // The volume falls in a straight line to 0 at the maximum distance: a base of 0.8 heard at 10
    // of 50 with a category at 0.5 gives 0.8 * 40 / 50 * 0.5 = 0.32. A maximum of 0 never passes
    // the test, so nothing is divided by it.
    if (distance < source.maxDistance)
        heard.volume =
            baseVolume * (source.maxDistance - distance) / source.maxDistance * (category ? category->volume : 1.0f);

    // The direction is that from the world's origin, wherever the listener stands and looks.
    const float x = source.position.x;
    const float z = source.position.z;
    // Also keeps the length from being 0 in the divisions. Height plays no part in the direction.
    if (std::abs(x) >= kCentreRadius || std::abs(z) >= kCentreRadius) {
        const float length = std::sqrt(x * x + z * z);
        // The factor of 0.5 keeps a sound from going fully to one side. With x = 3 and z = 4 the
        // length is 5, so the pan is 0.3 and the span 0.4 of the way from the centre.
        heard.pan = MixerPosition(0.5f * x / length);
        heard.span = MixerPosition(0.5f * z / length);
    }
    return heard;
}
