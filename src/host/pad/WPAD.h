#pragma once

// The console's driver of its four remotes. Every callback runs as an interrupt.

#include <cstdint>

constexpr int32_t kWPADChannels = 4;

// The buttons of a remote and its Nunchuk.
constexpr uint32_t kWPADLeft = 0x0001;
constexpr uint32_t kWPADRight = 0x0002;
constexpr uint32_t kWPADDown = 0x0004;
constexpr uint32_t kWPADUp = 0x0008;
constexpr uint32_t kWPADPlus = 0x0010;
constexpr uint32_t kWPAD2 = 0x0100;
constexpr uint32_t kWPAD1 = 0x0200;
constexpr uint32_t kWPADB = 0x0400;
constexpr uint32_t kWPADA = 0x0800;
constexpr uint32_t kWPADMinus = 0x1000;
constexpr uint32_t kWPADZ = 0x2000;
constexpr uint32_t kWPADC = 0x4000;
constexpr uint32_t kWPADHome = 0x8000;

enum class WPADResult : int32_t { Ok = 0, NoController = -1, Busy = -2, TransferError = -3 };

/// What is plugged into a remote.
enum class WPADDevice : uint8_t { Core = 0, Nunchuk = 1, Classic = 2, Future = 251, Unsupported = 252, NotFound = 253 };

/// What a remote reports: always its buttons and motion, and with the last of each pair its pointer too.
enum class WPADFormat : uint8_t {
    Core = 1,
    CorePointer = 2,
    Nunchuk = 4,
    NunchukPointer = 5,
    Classic = 7,
    ClassicPointer = 8
};

enum class WPADDpdMode : uint8_t { Off = 0, Standard = 1, Expanded = 3 };
enum class WPADSpeakerCommand : uint8_t { Off = 0, On = 1, Play = 4 };
enum class WPADLibraryStatus : int32_t { Disabled = 0, SetUp = 3 };

struct WPADInfo {
    uint8_t battery = 0;  ///< From 0, empty, to 4.
};

/// A report as the driver receives it, which automatic sampling keeps. The host's remotes report their motion in g.
/// With a Classic Controller the buttons and the stick are the controller's own; with a Nunchuk the stick is its.
struct WPADStatus {
    uint32_t buttons = 0;
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    float accelerationZ = 0.0f;
    float stickX = 0.0f;
    float stickY = 0.0f;
    WPADDevice device = WPADDevice::NotFound;
    WPADFormat format = WPADFormat::Core;
    WPADResult error = WPADResult::NoController;
};

using WPADCallback = void (*)(int32_t channel, WPADResult result);
using WPADExtensionCallback = void (*)(int32_t channel, WPADDevice device);
using WPADSamplingCallback = void (*)(int32_t channel);

using WPADAllocator = void* (*)(uint32_t size);
using WPADDeallocator = int32_t (*)(void* block);

/// The memory that the driver is to take its work areas from. The driver of this host keeps its state in the host's
/// own memory, so it never calls them.
void WPADRegisterAllocator(WPADAllocator allocate, WPADDeallocator release);

/// Told of the console's sync button, `result` 0 when it is pressed, and of how many remotes a sync found.
using WPADSyncDeviceCallback = void (*)(int32_t result, int32_t count);

/// Starts listening to the keyboard and the mouse. The first remote is connected from the start.
void WPADInit();
WPADLibraryStatus WPADGetStatus();

/// Told Ok or NoController. A remote that is connected already is announced too.
void WPADSetConnectCallback(int32_t channel, WPADCallback callback);

/// Told of a change while the remote is connected, not of what it connects with.
void WPADSetExtensionCallback(int32_t channel, WPADExtensionCallback callback);

WPADResult WPADProbe(int32_t channel, WPADDevice* device);

/// Told after each report of the remote, once it is in the ring of automatic sampling if there is one.
void WPADSetSamplingCallback(int32_t channel, WPADSamplingCallback callback);

/// From now on every report of the remote also goes into the ring, after the one before, the oldest giving way. Null
/// stops it. The ring must last until then, or until the session ends.
void WPADSetAutoSamplingBuf(int32_t channel, WPADStatus* ring, uint32_t length);

/// The host has no sync button, so these two are only kept. Each answers the callback that it replaces.
WPADSyncDeviceCallback WPADSetSyncDeviceCallback(WPADSyncDeviceCallback callback);
WPADSyncDeviceCallback WPADSetSimpleSyncCallback(WPADSyncDeviceCallback callback);

/// Looks for remotes that want to pair. Those of the host are paired from the start, so there is none: false.
bool WPADStartSyncDevice();

/// The remote connects again when one of its buttons is pressed.
void WPADDisconnect(int32_t channel);

/// The pointer is reported while its camera is on and the format has room for it.
void WPADControlDpd(int32_t channel, WPADDpdMode mode);
void WPADSetDataFormat(int32_t channel, WPADFormat format);

void WPADControlMotor(int32_t channel, bool on);

/// For all the remotes.
void WPADEnableMotor(bool enabled);

/// These two call back, if there is a callback, only after answering Ok. The speakers' sound is the mixer's business.
WPADResult WPADControlSpeaker(int32_t channel, WPADSpeakerCommand command, WPADCallback callback);
WPADResult WPADGetInfoAsync(int32_t channel, WPADInfo* info, WPADCallback callback);
