#include "host/pad/KPAD.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/pad/Remote.h"
#include "host/video/VI.h"

#include <cmath>

namespace {

constexpr float kDeadZone = 0.15f;

struct Library {
    struct Channel {
        bool pointerEnabled = false;
        float sensorHeight = 0.0f;
    };

    Channel channels[kWPADChannels];
    bool crossClamp = false;
};

Library g_library;

Library& OpenLibrary()
{
    host::Attach({.stop = [] { g_library = {}; }});
    return g_library;
}

KPADVec2 ClampStick(KPADVec2 stick)
{
    if (!g_library.crossClamp)
        return std::hypot(stick.x, stick.y) < kDeadZone ? KPADVec2{} : stick;
    return {std::abs(stick.x) < kDeadZone ? 0.0f : stick.x, std::abs(stick.y) < kDeadZone ? 0.0f : stick.y};
}

}  // namespace

void KPADInit()
{
    OpenLibrary() = {};
}

void KPADReset()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel)
        host::GetRemote(channel).ForgetPresses();
}

int32_t KPADRead(int32_t channel, KPADStatus* samples, uint32_t capacity)
{
    // A frame reads the channels in order, and a key that went down a moment ago must not wait for the next frame.
    if (channel == 0) {
        host::AwaitFrameStart();
        host::PumpEvents();
        host::Poll();
    }

    host::Remote& remote = host::GetRemote(channel);
    if (!remote.IsConnected() || capacity == 0)
        return 0;

    KPADStatus& sample = samples[0] = remote.Sample();
    sample.nunchuk.stick = ClampStick(sample.nunchuk.stick);
    sample.classic.leftStick = ClampStick(sample.classic.leftStick);

    const Library::Channel& settings = g_library.channels[channel];
    sample.dpdValid = settings.pointerEnabled && remote.mode.camera != WPADDpdMode::Off && remote.pointer;
    if (sample.dpdValid)
        sample.pos = {remote.pointer->x, remote.pointer->y - settings.sensorHeight};
    return 1;
}

void KPADEnableDPD(int32_t channel)
{
    OpenLibrary().channels[channel].pointerEnabled = true;
}

void KPADDisableDPD(int32_t channel)
{
    OpenLibrary().channels[channel].pointerEnabled = false;
}

void KPADSetSensorHeight(int32_t channel, float height)
{
    OpenLibrary().channels[channel].sensorHeight = height;
}

void KPADEnableStickCrossClamp()
{
    OpenLibrary().crossClamp = true;
}

void KPADDisableStickCrossClamp()
{
    OpenLibrary().crossClamp = false;
}
