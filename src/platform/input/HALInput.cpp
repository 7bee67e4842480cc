/*
 * Passes a focus's direct requests on to the remote libraries, and answers its questions from the
 * sample that HALInputMgr last read. Asking for acceleration or distance therefore reads nothing
 * new from the remote, and the answers change when the next sample arrives.
 */
#include "platform/input/HALInput.h"

#include "platform/core/ZRApp.h"
#include "platform/input/HALInputMgr.h"
#include "platform/input/ZRInputManager.h"

namespace {

// The sensor must match the device: with a bare remote, sensor 1 reads 9999 on all three axes, and
// a Classic Controller gets that for both sensors.
KPADVec3 Acceleration(uint32_t pad, uint32_t sensor)
{
    const PadDevice device = g_App->inputManager->GetDevice(pad);
    if (sensor == kRemoteSensor && (device == PadDevice::Remote || device == PadDevice::Nunchuk))
        return g_App->inputManager->GetHAL()->GetSample(pad).acc;
    if (sensor == kNunchukSensor && device == PadDevice::Nunchuk)
        return g_App->inputManager->GetHAL()->GetSample(pad).nunchuk.acc;
    return {kNoAcceleration, kNoAcceleration, kNoAcceleration};
}

}  // namespace

void HALInput::Init()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel)
        KPADDisableDPD(channel);
}

void HALInput::EnableVibrations(bool on)
{
    WPADEnableMotor(on);
}

void HALInput::SetClampType(ClampType type)
{
    if (type == ClampType::Cross)
        KPADEnableStickCrossClamp();
    else
        KPADDisableStickCrossClamp();
}

void HALInput::SetSensorHeight(uint32_t pad, float height)
{
    KPADSetSensorHeight(static_cast<int32_t>(pad), height);
}

float HALInput::GetAccelX(uint32_t pad, uint32_t sensor)
{
    return Acceleration(pad, sensor).x;
}

float HALInput::GetAccelY(uint32_t pad, uint32_t sensor)
{
    return Acceleration(pad, sensor).y;
}

float HALInput::GetAccelZ(uint32_t pad, uint32_t sensor)
{
    return Acceleration(pad, sensor).z;
}

float HALInput::GetDistance(uint32_t pad)
{
    // Unlike acceleration, this does not look at the device first.
    return g_App->inputManager->GetHAL()->GetSample(pad).dist;
}
