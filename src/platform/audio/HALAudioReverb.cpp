// The audio back end's reverb and its presets.

#include "host/audio/AX.h"
#include "host/audio/AXFX.h"
#include "host/audio/MIX.h"
#include "host/os/OSMemory.h"
#include "platform/audio/HALAudio.h"

#include <utility>

namespace {

// Early mode, longest pre-delay, pre-delay, fused mode, fused time, coloration, damping, early gain, fused gain.
constexpr AXFXReverbParameters kInitial{5, 0.05f, 0.03f, 0, 1.5f, 0.5f, 0.5f, 0.0f, 0.5f};
constexpr AXFXReverbParameters kSmallRoom{4, 0.05f, 0.01f, 2, 0.5f, 0.6f, 0.4f, 0.3f, 0.3f};
constexpr AXFXReverbParameters kLargeRoom{5, 0.05f, 0.02f, 2, 1.0f, 0.6f, 0.4f, 0.3f, 0.3f};
constexpr AXFXReverbParameters kHall{7, 0.05f, 0.03f, 3, 1.5f, 0.6f, 0.4f, 0.25f, 0.35f};
constexpr AXFXReverbParameters kCavern{7, 0.05f, 0.05f, 5, 4.0f, 0.6f, 0.7f, 0.5f, 0.5f};
constexpr AXFXReverbParameters kCorridor{4, 0.05f, 0.01f, 4, 2.0f, 0.6f, 0.4f, 0.35f, 0.45f};
constexpr AXFXReverbParameters kStoneHall{6, 0.05f, 0.02f, 3, 3.0f, 0.6f, 0.3f, 0.3f, 0.45f};
constexpr AXFXReverbParameters kPipe{6, 0.05f, 0.03f, 1, 3.0f, 0.5f, 0.8f, 0.25f, 0.3f};
constexpr AXFXReverbParameters kMuffled{0, 0.05f, 0.0f, 1, 0.5f, 0.5f, 0.9f, 0.2f, 0.3f};
constexpr AXFXReverbParameters kDry{};

/// By EFFECTTYPE, for both forms of the reverb.
constexpr AXFXReverbParameters effectMap[] = {
    kDry,  kDry,    kDry,  kDry,    kSmallRoom, kLargeRoom, kSmallRoom, kHall,
    kHall, kCavern, kHall, kHall,   kCorridor,  kStoneHall, kCavern,    kStoneHall,
    kDry,  kDry,    kDry,  kCavern, kDry,       kDry,       kPipe,      kMuffled,
};
// The type is used as an index without a further check, so a new last type needs its own row here.
static_assert(std::size(effectMap) == static_cast<size_t>(EFFECTTYPE::Last) + 1);

AXFXReverbStdExp s_ReverbStd;
AXFXReverbStdExp s_ReverbDPL2;

/// The reverb of one sound mode.
struct ReverbForm {
    // Bundles a reverb with the functions that fit it, so that the methods below need not ask for
    // the sound mode at each call.
    AXFXReverbStdExp* reverb;
    bool (*init)(AXFXReverbStdExp*);
    void (*shutdown)(AXFXReverbStdExp*);
    bool (*settings)(AXFXReverbStdExp*);
    AXAuxCallback callback;
};

constexpr ReverbForm kStereoForm{&s_ReverbStd, AXFXReverbStdExpInit, AXFXReverbStdExpShutdown, AXFXReverbStdExpSettings,
                                 AXFXReverbStdExpCallback};
constexpr ReverbForm kSurroundForm{&s_ReverbDPL2, AXFXReverbStdExpInitDpl2, AXFXReverbStdExpShutdownDpl2,
                                   AXFXReverbStdExpSettingsDpl2, AXFXReverbStdExpCallbackDpl2};

const ReverbForm& FormFor(SOUNDMODE mode)
{
    // Mono shares the stereo form.
    return mode == SOUNDMODE::Surround ? kSurroundForm : kStereoForm;
}

}  // namespace

void* HALAudio::AudioAlloc(uint32_t size)
{
    // Blocks are aligned to 32 bytes. They must go back through AudioFree, which returns them to
    // this same heap.
    return MEMAllocFromExpHeapEx(g_WiiMem2Heap, size, 32);
}

void HALAudio::AudioFree(void* block)
{
    MEMFreeToExpHeap(g_WiiMem2Heap, block);
}

bool HALAudio::InitEffects()
{
    const ReverbForm& form = FormFor(m_soundMode);
    // The parameters must be in place before `init` reads them. No aux callback is registered
    // here, so the reverb stays unheard until SetEffect chooses a preset.
    form.reverb->parameters = kInitial;
    form.init(form.reverb);
    return true;
}

bool HALAudio::ShutdownEffects()
{
    // The sound mode does not change after Init, so this is the form that InitEffects set up.
    const ReverbForm& form = FormFor(m_soundMode);
    form.shutdown(form.reverb);
    return true;
}

bool HALAudio::SetEffect(EFFECTTYPE type, float level)
{
    // Refused before anything is stored, so the current preset and level remain.
    if (type > EFFECTTYPE::Last)
        return false;
    // Stored even when the type stays the same. It is read by ReverbSend when a wet effect starts,
    // so effects already playing keep their send level.
    m_effectLevel = level;
    // The exchange returns the previous type; if that is the one asked for, the reverb is already
    // set up.
    if (std::exchange(m_effectType, type) == type)
        return true;
    if (type == EFFECTTYPE::None) {
        AXRegisterAuxACallback(nullptr, nullptr);
        return true;
    }

    const ReverbForm& form = FormFor(m_soundMode);
    // Types 4 and 6 both choose kSmallRoom. A type that maps to kDry is not the same as None: its
    // callback is registered and wet sounds are still sent to it.
    form.reverb->parameters = effectMap[static_cast<size_t>(type)];
    // Applied before the callback is registered, so that a reverb coming from None starts with the
    // new preset.
    form.settings(form.reverb);
    AXRegisterAuxACallback(form.callback, form.reverb);
    return true;
}

int32_t HALAudio::ReverbSend() const
{
    // Without a preset no callback takes the sends, so they are silent whatever the stored level
    // is.
    return m_effectType == EFFECTTYPE::None ? MIX_SILENT : MixerLevel(m_effectLevel);
}
