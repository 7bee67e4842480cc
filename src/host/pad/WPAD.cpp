/*
 * Answers the driver's calls by passing them to the Remote of the channel, which keeps the
 * callbacks, the mode and the connection. What belongs to no single channel sits in one Driver
 * record: calls that change it go through OpenDriver, which also attaches its reset, while
 * WPADGetStatus and WPADControlMotor read it directly. Calls that answer later share Request,
 * which has the Remote report Ok behind whatever was reported before.
 */
#include "host/pad/WPAD.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/pad/Keyboard.h"
#include "host/pad/Remote.h"

#include <utility>

using host::GetRemote;

namespace {

struct Driver {
    WPADLibraryStatus status = WPADLibraryStatus::Disabled;
    bool motorsEnabled = true;
    WPADSyncDeviceCallback syncCallback = nullptr;
    WPADSyncDeviceCallback simpleSyncCallback = nullptr;
};

Driver g_driver;

// Attaches the reset on each call, so a setter that runs before WPADInit is undone at the stop as
// well.
Driver& OpenDriver()
{
    host::Attach({.stop = [] { g_driver = {}; }});
    return g_driver;
}

WPADResult Request(int32_t channel, WPADCallback callback)
{
    // Without a connected remote the callback is never queued, and the caller learns of it from
    // the answer alone.
    if (!GetRemote(channel).IsConnected())
        return WPADResult::NoController;
    GetRemote(channel).Report(callback, WPADResult::Ok);
    return WPADResult::Ok;
}

}  // namespace

void WPADRegisterAllocator(WPADAllocator, WPADDeallocator) {}

void WPADInit()
{
    host::OpenKeyboard();
    OpenDriver().status = WPADLibraryStatus::SetUp;
}

WPADLibraryStatus WPADGetStatus()
{
    host::Poll();
    return g_driver.status;
}

void WPADSetConnectCallback(int32_t channel, WPADCallback callback)
{
    host::Remote& remote = GetRemote(channel);
    // Setting the same callback again must not announce the remote twice. The answer of Request is
    // dropped, as a missing remote leaves nothing to announce.
    if (remote.connectCallback == callback)
        return;
    remote.connectCallback = callback;
    Request(channel, callback);
}

void WPADSetExtensionCallback(int32_t channel, WPADExtensionCallback callback)
{
    GetRemote(channel).extensionCallback = callback;
}

void WPADSetSamplingCallback(int32_t channel, WPADSamplingCallback callback)
{
    GetRemote(channel).samplingCallback = callback;
}

void WPADSetAutoSamplingBuf(int32_t channel, WPADStatus* ring, uint32_t length)
{
    // Assigning a whole Ring also puts `next` back to 0, so a new buffer fills from its start. A
    // null ring forces the length to 0, whatever was passed.
    GetRemote(channel).autoSampling = {.records = ring, .length = ring ? length : 0};
}

WPADResult WPADProbe(int32_t channel, WPADDevice* device)
{
    const host::Remote& remote = GetRemote(channel);
    *device = remote.IsConnected() ? remote.GetExtension() : WPADDevice::NotFound;
    return remote.IsConnected() ? WPADResult::Ok : WPADResult::NoController;
}

WPADSyncDeviceCallback WPADSetSyncDeviceCallback(WPADSyncDeviceCallback callback)
{
    return std::exchange(OpenDriver().syncCallback, callback);
}

WPADSyncDeviceCallback WPADSetSimpleSyncCallback(WPADSyncDeviceCallback callback)
{
    return std::exchange(OpenDriver().simpleSyncCallback, callback);
}

bool WPADStartSyncDevice()
{
    return false;
}

void WPADDisconnect(int32_t channel)
{
    GetRemote(channel).Drop();
}

void WPADControlDpd(int32_t channel, WPADDpdMode mode)
{
    GetRemote(channel).mode.camera = mode;
}

void WPADSetDataFormat(int32_t channel, WPADFormat format)
{
    GetRemote(channel).mode.format = format;
}

void WPADControlMotor(int32_t channel, bool on)
{
    GetRemote(channel).SetMotor(on && g_driver.motorsEnabled);
}

void WPADEnableMotor(bool enabled)
{
    OpenDriver().motorsEnabled = enabled;
    // Puts each motor's present state through the switch again: after disabling, a running motor
    // gets `true && false` and stops.
    for (int32_t channel = 0; channel < kWPADChannels; ++channel)
        WPADControlMotor(channel, GetRemote(channel).IsMotorOn());
}

WPADResult WPADControlSpeaker(int32_t channel, WPADSpeakerCommand, WPADCallback callback)
{
    return Request(channel, callback);
}

WPADResult WPADGetInfoAsync(int32_t channel, WPADInfo* info, WPADCallback callback)
{
    // Written before the request, so the battery is in place when the callback runs, and also when
    // the answer is NoController.
    info->battery = GetRemote(channel).sensors.battery;
    return Request(channel, callback);
}
