#include "host/audio/SoundDevice.h"

#include "host/audio/SoundOutput.h"
#include "host/os/OSSystem.h"

#include <SDL.h>

#include <utility>

namespace host {
namespace {

bool g_tried = false;
SDL_AudioDeviceID g_device = 0;

void FillBuffer(void*, Uint8* buffer, int bytes)
{
    PullSound({reinterpret_cast<StereoSample*>(buffer), bytes / sizeof(StereoSample)});
}

}  // namespace

void OpenSoundDevice()
{
    if (std::exchange(g_tried, true))
        return;

    // No change is allowed: SDL converts to whatever the device really takes.
    const SDL_AudioSpec format{.freq = kSampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = 2,
                               .samples = kDeviceBufferSamples,
                               .callback = FillBuffer};
    SDL_AudioSpec obtained{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        g_device = SDL_OpenAudioDevice(nullptr, 0, &format, &obtained, 0);
    if (!g_device) {
        OSReport("No sound device (%s): playing without sound.\n", SDL_GetError());
        return;
    }
    ConnectSoundDevice(obtained.samples);
    SDL_PauseAudioDevice(g_device, 0);
}

void CloseSoundDevice()
{
    if (g_device)
        SDL_CloseAudioDevice(std::exchange(g_device, 0));
    if (std::exchange(g_tried, false))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DisconnectSoundDevice();
}

}  // namespace host
