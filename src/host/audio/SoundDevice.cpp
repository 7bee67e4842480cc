#include "host/audio/SoundDevice.h"

#include "host/audio/SoundOutput.h"
#include "host/os/OSSystem.h"

#include <SDL.h>
#include <dlfcn.h>

#include <utility>

namespace host {
namespace {

bool g_tried = false;
SDL_AudioDeviceID g_device = 0;

void FillBuffer(void*, Uint8* buffer, int bytes)
{
    PullSound({reinterpret_cast<StereoSample*>(buffer), bytes / sizeof(StereoSample)});
}

/// Without a sound card the ALSA library tells of every step of its search for one on standard error, while SDL's
/// error says what matters in one line. For the length of a scope it says nothing. It is reached through the very
/// library that SDL loads, and only if the machine has it.
class QuietAlsa {
public:
    QuietAlsa()
    {
        if (m_library)
            m_setHandler = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
        if (m_setHandler)
            m_setHandler(&Ignore);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
    ~QuietAlsa()
    {
        if (m_setHandler)
            m_setHandler(nullptr);  // its own again
        if (m_library)
            dlclose(m_library);
    }

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler);

    static void Ignore(const char*, int, const char*, int, const char*, ...) {}

    void* const m_library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    SetHandler m_setHandler = nullptr;
};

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
    {
        const QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            g_device = SDL_OpenAudioDevice(nullptr, 0, &format, &obtained, 0);
    }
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
