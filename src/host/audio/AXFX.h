#pragma once

// The reverb, as a callback for AXRegisterAuxACallback.

#include <cstdint>
#include <span>

namespace host {
class Reverb;
}

struct AXFXReverbParameters {
    uint32_t earlyMode = 0;    ///< 0 to 7: the walls' distance, near to far.
    float preDelayMax = 0.0f;  ///< The limit of preDelay.
    float preDelay = 0.0f;     ///< Seconds until the tail begins.
    uint32_t fusedMode = 0;    ///< 0 to 5: the room's size, small to large.
    float fusedTime = 0.0f;    ///< Seconds in which the tail falls by 60 dB.
    float coloration = 0.0f;   ///< 0 to 1: how much each echo is smeared.
    float damping = 0.0f;      ///< 0 to 1: how much sooner the treble dies.
    float earlyGain = 0.0f;
    float fusedGain = 0.0f;
    float outGain = 1.0f;
};

struct AXFXReverbStdExp {
    AXFXReverbParameters parameters;  ///< Read by Init and Settings.
    host::Reverb* work = nullptr;     ///< Null while shut down.
};

/// Where the reverb's work memory comes from. Needed before the first Init.
void AXFXSetHooks(void* (*allocate)(uint32_t size), void (*release)(void* block));

/// Starts from silence, whether the reverb was running or not. False without memory.
bool AXFXReverbStdExpInit(AXFXReverbStdExp* reverb);

/// Does nothing to a reverb that is shut down already.
void AXFXReverbStdExpShutdown(AXFXReverbStdExp* reverb);

/// Takes up changed parameters.
bool AXFXReverbStdExpSettings(AXFXReverbStdExp* reverb);

/// The context is the AXFXReverbStdExp. Silent while that is shut down.
void AXFXReverbStdExpCallback(std::span<const float> send, float* left, float* right, void* context);

// The form for surround sound. The host's output is stereo, so it is the same reverb.
inline constexpr auto AXFXReverbStdExpInitDpl2 = AXFXReverbStdExpInit;
inline constexpr auto AXFXReverbStdExpShutdownDpl2 = AXFXReverbStdExpShutdown;
inline constexpr auto AXFXReverbStdExpSettingsDpl2 = AXFXReverbStdExpSettings;
inline constexpr auto AXFXReverbStdExpCallbackDpl2 = AXFXReverbStdExpCallback;
