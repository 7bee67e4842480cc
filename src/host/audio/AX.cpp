#include "host/audio/AX.h"

#include "host/Device.h"
#include "host/Settings.h"
#include "host/audio/AI.h"
#include "host/audio/Mixer.h"
#include "host/audio/SoundOutput.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

/// A voice as the game has it. The mixer has its own copy.
struct AXVoice {
    uint32_t priority = 0;  ///< 0 while it is free.
    uint64_t serial = 0;    ///< Counts acquisitions.
    AXDropCallback onDrop = nullptr;
    void* userContext = nullptr;

    AXVoiceMix mix;
    float remoteGain = 0.0f;
    bool remoteOn = false;

    host::VoiceUpdate update;
    bool changed = false;
    std::optional<int64_t> stoppedAt;  ///< The output sample from which it has stood still.
};

namespace {

using host::TheMixer;

constexpr float kCentreGain = 0.70710678f;

struct Library {
    std::array<AXVoice, AX_MAX_VOICES> voices;
    uint64_t acquisitions = 0;
    AXFrameCallback frameCallback = nullptr;
    int64_t changeTime = 0;  ///< The output sample to which this frame's changes are dated.

    // Two, because a DMA callback that chains to ours may still read the block before.
    host::StereoSample blocks[2][host::kAudioFrameSamples];
    uint32_t block = 0;
} g_ax;

host::VoiceUpdate& Change(AXVoice* voice)
{
    voice->changed = true;
    return voice->update;
}

void UpdateGains(AXVoice* voice)
{
    const float speaker = voice->remoteOn ? voice->remoteGain * kCentreGain : 0.0f;
    Change(voice).settings.mix = {voice->mix.left + speaker, voice->mix.right + speaker, voice->mix.send};
}

/// A song's clock leaves out a pause of more than this, and with it the frame that ends the pause.
constexpr int64_t kLongestUnnoticedPause = host::kSampleRate / 2;

/// A voice that goes on after a long pause does so a frame later, as the game's clocks do. The game thus finds its
/// music where it left it, whether the pause began before its clocks ticked in a frame, or after. A voice that is given
/// a new place to play from starts something new, and does so at once.
int64_t RestartDelay(const AXVoice& voice, int64_t due)
{
    if (voice.update.state != AXVoiceState::Running || voice.update.address || !voice.stoppedAt ||
        due - *voice.stoppedAt <= kLongestUnnoticedPause)
        return 0;
    const bool pal = host::CurrentSettings().tv == host::TvStandard::Pal;
    return pal ? host::kSampleRate / 50 : host::kSampleRate * 1001 / 60000;
}

void CommitChanges()
{
    const std::lock_guard guard(TheMixer().lock);
    for (AXVoice& voice : g_ax.voices) {
        if (!std::exchange(voice.changed, false))
            continue;
        int64_t due = g_ax.changeTime + host::SoundLatency();
        due += RestartDelay(voice, due);
        if (voice.update.state)
            voice.stoppedAt = *voice.update.state == AXVoiceState::Stopped ? std::optional(due) : std::nullopt;
        TheMixer().voices[AXGetVoiceIndex(&voice)].Schedule(voice.update, due);
        voice.update = {.settings = voice.update.settings};
    }
}

void OnAudioFrame()
{
    if (g_ax.frameCallback)
        g_ax.frameCallback();
    CommitChanges();
    g_ax.changeTime = host::AudioFramePosition();

    g_ax.block ^= 1;
    host::MixAudioFrame(g_ax.blocks[g_ax.block]);
    AIInitDMA(g_ax.blocks[g_ax.block], sizeof g_ax.blocks[0]);
}

void ResetLibrary()
{
    g_ax = {};
    AXRegisterAuxACallback(nullptr, nullptr);
    const std::lock_guard guard(TheMixer().lock);
    TheMixer().voices.fill({});
}

}  // namespace

void AXInit()
{
    ResetLibrary();
    host::Attach({.stop = AXQuit});
    AIRegisterDMACallback(OnAudioFrame);
    AIInitDMA(g_ax.blocks[0], sizeof g_ax.blocks[0]);
    AIStartDMA();
}

void AXQuit()
{
    AIStopDMA();
    AIRegisterDMACallback(nullptr);
    ResetLibrary();
}

AXFrameCallback AXRegisterCallback(AXFrameCallback callback)
{
    return std::exchange(g_ax.frameCallback, callback);
}

void AXRegisterAuxACallback(AXAuxCallback callback, void* context)
{
    const std::lock_guard guard(TheMixer().lock);
    TheMixer().auxCallback = callback;
    TheMixer().auxContext = context;
}

AXVoice* AXAcquireVoice(uint32_t priority, AXDropCallback onDrop, void* userContext)
{
    AXVoice* voice = std::min_element(g_ax.voices.begin(), g_ax.voices.end(), [](const AXVoice& a, const AXVoice& b) {
        return std::tie(a.priority, a.serial) < std::tie(b.priority, b.serial);
    });
    if (voice->priority >= priority)
        return nullptr;
    if (voice->onDrop)
        voice->onDrop(voice);

    AXFreeVoice(voice);
    *voice = {.priority = priority, .serial = ++g_ax.acquisitions, .onDrop = onDrop, .userContext = userContext};
    return voice;
}

void AXFreeVoice(AXVoice* voice)
{
    *voice = {};
    const std::lock_guard guard(TheMixer().lock);
    TheMixer().voices[AXGetVoiceIndex(voice)] = {};
}

uint32_t AXGetVoiceIndex(const AXVoice* voice)
{
    return static_cast<uint32_t>(voice - g_ax.voices.data());
}

void* AXGetVoiceContext(const AXVoice* voice)
{
    return voice->userContext;
}

AXVoiceState AXGetVoiceState(const AXVoice* voice)
{
    const std::lock_guard guard(TheMixer().lock);
    return voice->update.state.value_or(TheMixer().voices[AXGetVoiceIndex(voice)].State());
}

uint32_t AXGetVoiceCurrentAddr(const AXVoice* voice)
{
    const std::lock_guard guard(TheMixer().lock);
    return voice->update.address.value_or(TheMixer().voices[AXGetVoiceIndex(voice)].Address());
}

void AXSetVoiceState(AXVoice* voice, AXVoiceState state)
{
    Change(voice).state = state;
    g_ax.changeTime = host::SoundPosition();
}

void AXSetVoiceType(AXVoice* voice, AXVoiceType type)
{
    Change(voice).settings.type = type;
}

void AXSetVoiceAddr(AXVoice* voice, const AXVoiceAddr& address)
{
    Change(voice).settings.sound = address;
    voice->update.address = address.currentAddress;
}

void AXSetVoiceAdpcm(AXVoice* voice, const AXVoiceAdpcm& adpcm)
{
    host::VoiceUpdate& update = Change(voice);
    update.settings.coefficients = adpcm.coefficients;
    update.settings.loopHistory = adpcm.loopHistory;
    update.history = adpcm.history;
}

void AXSetVoiceSrcType(AXVoice* voice, AXSrcType type)
{
    Change(voice).settings.resampling = type;
}

void AXSetVoiceSrc(AXVoice* voice, uint32_t ratio)
{
    Change(voice).settings.ratio = ratio;
}

void AXSetVoiceSrcRatio(AXVoice* voice, float ratio)
{
    AXSetVoiceSrc(voice, static_cast<uint32_t>(std::clamp(ratio, 0.0f, 8.0f) * AX_UNIT_RATIO));
}

void AXSetVoiceMix(AXVoice* voice, const AXVoiceMix& mix)
{
    voice->mix = mix;
    UpdateGains(voice);
}

void AXSetVoiceRmtOn(AXVoice* voice, bool on)
{
    voice->remoteOn = on;
    UpdateGains(voice);
}

void AXSetVoiceRmtMix(AXVoice* voice, float gain)
{
    voice->remoteGain = gain;
    UpdateGains(voice);
}
