/*
 * Connects the remote libraries to the input manager. Driver callbacks record which device each
 * channel has, choose its data format and sampling ring, and leave flags behind; Update then reads
 * one sample per remote and turns it into the buttons, stick edges and distance warnings of a
 * focus. The battery watch runs alongside, with an asynchronous request whose answer a later poll
 * picks up. Callbacks can arrive without a back end, so they find it through BackEnd and do
 * without it when it is null.
 */
#include "platform/input/HALInputMgr.h"

#include "graphics/display/ZRDisplay.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/Saturate.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

// A stick has to be pushed beyond this, in either direction, before it counts as a direction.
constexpr float kStickThreshold = 0.2f;
constexpr float kFarthestDistance = 2.5f;  // metres
// Applied before ToPixel: a pos.x of 1.0 on a screen 640 wide lands 0.5 * 320 = 160 pixels right
// of the centre, at 480.
constexpr KPADVec2 kPointerScale{0.5f, 0.8f};

// The remote library's settings for the first remote: no smoothing of the pointer, the horizon, the distance or the
// acceleration; a held button repeats after 0.75 s, then every 0.25 s; the sensor bar's lights are 0.2 m apart.
constexpr int32_t kTunedChannel = 0;
constexpr float kPlayRadius = 0.0f;
constexpr float kSensitivity = 1.0f;
constexpr float kRepeatDelay = 0.75f;       // seconds
constexpr float kRepeatPulse = 0.25f;       // seconds
constexpr float kSensorBarInterval = 0.2f;  // metres

// The battery watch counts pads polled, four to an update.
constexpr uint32_t kStatusCycle = 351;
// The counter passes this value once in 351 polls, or about once in 88 updates.
constexpr uint32_t kStatusRequestAt = 300;
// A level of 1 or 0 counts as low.
constexpr uint8_t kLowBatteryLevel = 1;
constexpr double kBatteryWarningPeriod = 180.0;  // seconds

// Pairs a bit as the device reports it with the mask that the rest of the program uses.
struct ButtonMapping {
    uint32_t device;
    uint32_t program;
};

// Serves a bare remote and one with a Nunchuk, and is also the fallback for no device.
constexpr ButtonMapping kRemoteButtons[] = {
    {kWPADPlus, kButtonPlus}, {kWPADMinus, kButtonMinus}, {kWPADUp, kButtonUp}, {kWPADDown, kButtonDown},
    {kWPADLeft, kButtonLeft}, {kWPADRight, kButtonRight}, {kWPAD1, kButton1},   {kWPADB, kButtonB},
    {kWPADA, kButtonA},       {kWPAD2, kButton2},         {kWPADC, kButtonC},   {kWPADZ, kButtonZ},
    {kWPADHome, kButtonHome},
};

// A Classic Controller numbers its buttons differently, so its bits must not be looked up in the
// remote's table.
constexpr ButtonMapping kClassicButtons[] = {
    {0x0400, kButtonPlus},  {0x1000, kButtonMinus}, {0x0001, kButtonUp}, {0x4000, kButtonDown}, {0x0002, kButtonLeft},
    {0x8000, kButtonRight}, {0x0008, kButton1},     {0x0040, kButtonB},  {0x0010, kButtonA},    {0x0020, kButton2},
    {0x2000, kButtonC},     {0x0080, kButtonZL},    {0x0200, kButtonZ},  {0x0004, kButtonZR},   {0x0800, kButtonHome},
};

// Bits without an entry are dropped. A Classic Controller's 0x0410 becomes kButtonPlus | kButtonA,
// which is 0x0101.
uint32_t MapButtons(PadDevice device, uint32_t buttons)
{
    using Table = std::span<const ButtonMapping>;
    uint32_t mapped = 0;
    for (const ButtonMapping& mapping : device == PadDevice::Classic ? Table(kClassicButtons) : Table(kRemoteButtons))
        mapped |= buttons & mapping.device ? mapping.program : 0;
    return mapped;
}

/// A bit each for up, down, left and right.
uint32_t Directions(KPADVec2 stick)
{
    // Opposite directions exclude each other, but a diagonal sets two bits: x = 0.5 and y = -0.3
    // give 8 | 2 = 10.
    return (stick.y > kStickThreshold ? 1 : 0) | (stick.y < -kStickThreshold ? 2 : 0) |
           (stick.x < -kStickThreshold ? 4 : 0) | (stick.x > kStickThreshold ? 8 : 0);
}

/// A Classic Controller's left stick serves as both.
uint32_t StickDirections(PadDevice device, const KPADStatus& sample)
{
    // The copy for the second stick sits four bits higher, so pushing up gives 0x11.
    if (device == PadDevice::Classic)
        return Directions(sample.classic.leftStick) | Directions(sample.classic.leftStick) << kDirectionsPerStick;
    return device == PadDevice::Nunchuk ? Directions(sample.nunchuk.stick) : 0;
}

// A data format carries the pointer or leaves it out, so the camera's mode and the format are
// chosen together. A remote without a usable extension takes the initial values.
void SetReporting(int32_t channel, PadDevice device, bool withPointer)
{
    struct Reporting {
        WPADFormat plain;
        WPADFormat withPointer;
        WPADDpdMode camera;
    };
    Reporting reporting{WPADFormat::Core, WPADFormat::CorePointer, WPADDpdMode::Expanded};
    if (device == PadDevice::Nunchuk)
        reporting = {WPADFormat::Nunchuk, WPADFormat::NunchukPointer, WPADDpdMode::Standard};
    else if (device == PadDevice::Classic)
        reporting = {WPADFormat::Classic, WPADFormat::ClassicPointer, WPADDpdMode::Standard};

    WPADControlDpd(channel, withPointer ? reporting.camera : WPADDpdMode::Off);
    WPADSetDataFormat(channel, withPointer ? reporting.withPointer : reporting.plain);
}

bool HasPointer(const KPADStatus& sample)
{
    // The sample must both be marked valid and have come in a format with pointer data, as the
    // format can change between samples.
    return sample.dpdValid &&
           (sample.format == WPADFormat::CorePointer || sample.format == WPADFormat::NunchukPointer ||
            sample.format == WPADFormat::ClassicPointer);
}

int32_t ToPixel(float offset, int32_t size)
{
    // An odd size has two middles, and the side decides which is used, so that both edges can be
    // reached. With size 481, half is 240: an offset of -1 gives 240 - 240 = 0, and +1 gives 241 +
    // 240 = 481. The upper limit is the size itself.
    const int32_t half = size / 2;
    const int32_t centre = offset < 0.0f ? half : size - half;
    return std::clamp(Saturate(static_cast<float>(centre) + offset * static_cast<float>(half)), 0, size);
}

bool IsUnusable(WPADDevice extension)
{
    return extension == WPADDevice::Future || extension == WPADDevice::Unsupported;
}

/// The driver's answers to requests can outlive the back end.
HALInputMgr* BackEnd()
{
    return g_App && g_App->inputManager ? g_App->inputManager->GetHAL() : nullptr;
}

// What the driver answers to the battery watch, as an interrupt.
std::array<WPADInfo, kPadCount> WiiPadStatus;
std::array<bool, kPadCount> WiiPadStatusComplete{};  // arrived, and not yet looked at
// One flag for all the remotes: while a request is out, no other is sent.
bool WiiStatusInProgress = false;

// The rings of automatic sampling: one for each data format of each remote, which the driver writes as it pleases.
constexpr uint32_t kSamplingRingLength = 100;
using SamplingRing = std::array<WPADStatus, kSamplingRingLength>;
// Static, so that the memory the driver writes to does not go away with a back end.
std::array<std::array<SamplingRing, 3>, kPadCount> g_samplingRings;

SamplingRing& SamplingRingOf(int32_t channel, PadDevice device)
{
    // No device shares the plain remote's ring.
    const size_t format = device == PadDevice::Nunchuk ? 1 : device == PadDevice::Classic ? 2 : 0;
    return g_samplingRings[static_cast<size_t>(channel)][format];
}

}  // namespace

HALInputMgr::HALInputMgr(ZRInputManager& input) : m_input(input)
{
    // A request of an earlier back end may never be answered: the host can end its session first.
    WiiPadStatusComplete = {};
    // If this stayed set with no answer to come, PollDevices would not send another request.
    WiiStatusInProgress = false;
}

bool HALInputMgr::Init(uint32_t flags)
{
    if (flags & ZRInputManager::kUseJoysticks)
        InitJoystick();
    return true;
}

// Sets connect callbacks only for the channels; their extension and sampling callbacks follow in
// OnConnect. The pointer and repeat tuning goes to the first remote, while the sensor bar's
// interval takes no channel.
void HALInputMgr::InitJoystick()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel)
        WPADSetConnectCallback(channel, WiiPadConnectCallback);
    WPADSetSyncDeviceCallback(WiiSyncCallback);
    WPADSetSimpleSyncCallback(WiiSyncSmpCallback);

    KPADSetControlDpdCallback(kTunedChannel, WiiKPADDpdCallback);
    KPADSetSamplingCallback(kTunedChannel, WiiKPADSamplingCallback);
    KPADSetPosParam(kTunedChannel, kPlayRadius, kSensitivity);
    KPADSetHoriParam(kTunedChannel, kPlayRadius, kSensitivity);
    KPADSetDistParam(kTunedChannel, kPlayRadius, kSensitivity);
    KPADSetAccParam(kTunedChannel, kPlayRadius, kSensitivity);
    KPADSetBtnRepeat(kTunedChannel, kRepeatDelay, kRepeatPulse);
    KPADSetObjInterval(kSensorBarInterval);
    KPADReset();
}

// Installs the extension and sampling callbacks as well, because a remote that is already
// connected would not pass through OnConnect again. The KPAD callbacks and tuning are not touched.
void HALInputMgr::RestoreCallbacks()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel) {
        WPADSetConnectCallback(channel, WiiPadConnectCallback);
        WPADSetExtensionCallback(channel, WiiPadExtensionCallback);
        WPADSetSamplingCallback(channel, WiiPadSamplingCallback);
    }
    WPADSetSyncDeviceCallback(WiiSyncCallback);
    WPADSetSimpleSyncCallback(WiiSyncSmpCallback);
}

// Runs for a loss as well as for a connection. Both start the pad's warnings afresh, and any
// result but Ok counts as a loss.
void HALInputMgr::WiiPadConnectCallback(int32_t channel, WPADResult result)
{
    HALInputMgr* self = BackEnd();
    if (!self)
        return;
    ZRInputManager::Pad& pad = self->m_input.pads[channel];
    pad.extensionCheck = false;
    pad.lowBatteryArmed = true;
    pad.lowBattery = false;

    if (result == WPADResult::Ok) {
        self->OnConnect(channel);
        return;
    }
    // Sounds playing on this controller are stopped, since it has gone.
    if (HALAudio* audio = g_App->audio->GetHAL())
        audio->StopControllerVoices(channel);
    self->m_remotes[channel].device = PadDevice::None;
}

void HALInputMgr::OnConnect(int32_t channel)
{
    WPADSetExtensionCallback(channel, WiiPadExtensionCallback);
    WPADSetSamplingCallback(channel, WiiPadSamplingCallback);

    WPADDevice extension;
    WPADProbe(channel, &extension);
    if (extension == WPADDevice::Core)
        UseDevice(channel, PadDevice::Remote);
    else if (extension == WPADDevice::Nunchuk)
        UseDevice(channel, PadDevice::Nunchuk);
    else if (extension == WPADDevice::Classic)
        UseDevice(channel, PadDevice::Classic);
    else if (IsUnusable(extension))
        UseDevice(channel, PadDevice::None);

    // Starts a chain: On is answered in WiiPadSpeakerOnCallback, which asks for Play, and the
    // answer to that marks the speaker as ready.
    WPADControlSpeaker(channel, WPADSpeakerCommand::On, WiiPadSpeakerOnCallback);
}

void HALInputMgr::WiiPadExtensionCallback(int32_t channel, WPADDevice extension)
{
    HALInputMgr* self = BackEnd();
    if (!self)
        return;
    ZRInputManager::Pad& pad = self->m_input.pads[channel];
    // Once raised, the flag stays up until someone clears it, and a change on an inactive pad does
    // not raise it. ControllerAlerts::CheckRemoved acts on it.
    pad.extensionCheck = pad.extensionCheck || pad.active;

    // A Classic Controller on a pad that does not allow one is treated as a bare remote. An
    // unusable extension gets the remote's settings, but the recorded device stays as it was.
    if (extension == WPADDevice::Core)
        self->UseDevice(channel, PadDevice::Remote);
    else if (extension == WPADDevice::Nunchuk)
        self->UseDevice(channel, PadDevice::Nunchuk);
    else if (extension == WPADDevice::Classic)
        self->UseDevice(channel, pad.classicAllowed ? PadDevice::Classic : PadDevice::Remote);
    else if (IsUnusable(extension))
        self->UseSettingsOf(channel, PadDevice::Remote);
}

/// The samples are read when the frame wants them, not as they come.
void HALInputMgr::WiiPadSamplingCallback(int32_t /*channel*/) {}

void HALInputMgr::WiiGetInfoControllerCallback(int32_t channel, WPADResult result)
{
    // After a failure the pad keeps its previous battery state, as nothing is marked for
    // PollDevices to look at.
    if (result == WPADResult::Ok && channel >= 0 && channel < kWPADChannels)
        WiiPadStatusComplete[static_cast<size_t>(channel)] = true;
    // Cleared last, whatever the result, because PollDevices looks at answers only when no request
    // is out.
    WiiStatusInProgress = false;
}

void HALInputMgr::WiiPadSpeakerOnCallback(int32_t channel, WPADResult result)
{
    if (result == WPADResult::Ok)
        WPADControlSpeaker(channel, WPADSpeakerCommand::Play, WiiPadSpeakerCallback);
}

void HALInputMgr::WiiPadSpeakerCallback(int32_t channel, WPADResult /*result*/)
{
    if (HALInputMgr* self = BackEnd(); self && channel >= 0 && channel < kWPADChannels)
        self->m_notes.speakerReady[static_cast<size_t>(channel)] = true;
}

void HALInputMgr::WiiSyncCallback(int32_t result, int32_t /*count*/)
{
    constexpr int32_t kSyncButtonPressed = 0;
    // Pressing the sync button starts the pairing here, even when there is no back end to note the
    // result.
    if (result == kSyncButtonPressed)
        WPADStartSyncDevice();
    if (HALInputMgr* self = BackEnd())
        self->m_notes.syncResult = result;
}

void HALInputMgr::WiiSyncSmpCallback(int32_t result, int32_t /*count*/)
{
    if (HALInputMgr* self = BackEnd())
        self->m_notes.simpleSyncResult = result;
}

void HALInputMgr::WiiKPADDpdCallback(int32_t /*channel*/, WPADResult result)
{
    if (HALInputMgr* self = BackEnd()) {
        auto& switches = self->m_notes.pointerSwitches;
        // Makes room at the front, so the newest result is at index 0 and the oldest drops out.
        std::shift_right(switches.begin(), switches.end(), 1);
        switches[0] = result;
    }
}

void HALInputMgr::WiiKPADSamplingCallback(int32_t /*channel*/)
{
    if (HALInputMgr* self = BackEnd())
        ++self->m_notes.samples;
}

void HALInputMgr::UseDevice(int32_t channel, PadDevice device)
{
    // The driver is told the format and the ring before the device is recorded.
    UseSettingsOf(channel, device);
    m_remotes[channel].device = device;
}

// Kept apart from UseDevice so that the reporting can change without the recorded device changing.
void HALInputMgr::UseSettingsOf(int32_t channel, PadDevice device) const
{
    SetReporting(channel, device, m_input.pads[channel].pointerRequired);
    SamplingRing& ring = SamplingRingOf(channel, device);
    WPADSetAutoSamplingBuf(channel, ring.data(), kSamplingRingLength);
}

void HALInputMgr::Update(ZRInput& focus)
{
    // Comes first, so that the distances and buttons below belong to this update's samples.
    GetJoypadData();
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        // Called once per pad although it looks at all the channels, which is why the status
        // counter advances by four in an update.
        PollDevices();
        // A pad that does not need the pointer is never too far away.
        m_input.pads[pad].tooFar = m_input.pads[pad].pointerRequired && focus.GetDistance(pad) > kFarthestDistance;
        FillPad(pad, focus.m_pads[pad]);
    }
}

void HALInputMgr::GetJoypadData()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel) {
        Remote& remote = m_remotes[channel];
        // Without a new sample the buttons are cleared, so that an old press is not reported
        // twice. The rest of the sample stays as last read.
        if (KPADRead(channel, &remote.sample, 1) <= 0)
            remote.buttons = {};
        else
            remote.buttons =
                remote.device == PadDevice::Classic ? remote.sample.classic.buttons : remote.sample.buttons;
    }
}

void HALInputMgr::FillPad(uint32_t pad, ZRInput::Pad& out)
{
    Remote& remote = m_remotes[pad];
    out.connected = IsConnected(pad);
    if (!out.connected) {
        // Clears old buttons and stick edges too, so nothing stays held on a lost remote.
        out = {};
        return;
    }
    out.held = MapButtons(remote.device, remote.buttons.hold);
    out.edge = MapButtons(remote.device, remote.buttons.trig);
    out.released = MapButtons(remote.device, remote.buttons.release);

    if (m_input.pollAnalog) {
        const uint32_t directions = StickDirections(remote.device, remote.sample);
        // Keeps the directions that were not there at the last poll: if up (1) was held and now up
        // and right (9) are, the result is 8. The exchange stores the new state for next time.
        out.stickEdges = directions & ~std::exchange(remote.stickDirections, directions);
    }
}

void HALInputMgr::PollDevices()
{
    const double now = g_App->timer->GetTimeInSeconds();
    // The warning period starts at the first poll, not at time zero.
    if (!m_armedTime)
        m_armedTime = now;
    m_statusCounter = (m_statusCounter + 1) % kStatusCycle;

    for (int32_t channel = 0; channel < kWPADChannels; ++channel) {
        const PadDevice device = m_remotes[channel].device;
        if (device != PadDevice::Remote && device != PadDevice::Nunchuk)
            continue;
        // One request a cycle, so a pad is asked only when those before it refuse.
        WPADInfo& info = WiiPadStatus[channel];
        if (m_statusCounter == kStatusRequestAt && !WiiStatusInProgress)
            WiiStatusInProgress = WPADGetInfoAsync(channel, &info, WiiGetInfoControllerCallback) == WPADResult::Ok;
        // The exchange uses the answer up, so each one is judged once.
        if (!WiiStatusInProgress && std::exchange(WiiPadStatusComplete[channel], false))
            m_input.pads[channel].lowBattery = info.battery <= kLowBatteryLevel;
    }

    // The period runs for all pads together and not from a pad's own warning. If it started at 10
    // s, a pad warned at 185 s is armed again just after 190 s.
    if (now - *m_armedTime > kBatteryWarningPeriod) {
        for (ZRInputManager::Pad& pad : m_input.pads)
            pad.lowBatteryArmed = true;
        m_armedTime = now;
    }
}

void HALInputMgr::GetAimingPointer(uint32_t pad, int32_t* x, int32_t* y)
{
    Remote& remote = m_remotes[pad];
    // While the remote points elsewhere, the last position is kept and returned.
    if (HasPointer(remote.sample)) {
        remote.pointerX = ToPixel(remote.sample.pos.x * kPointerScale.x, g_App->display->GetWidth());
        remote.pointerY = ToPixel(remote.sample.pos.y * kPointerScale.y, g_App->display->GetHeight());
    }
    *x = remote.pointerX;
    *y = remote.pointerY;
}

void HALInputMgr::SetDPDOn(uint32_t pad, bool on)
{
    const auto channel = static_cast<int32_t>(pad);
    // The data format and the library's own switch have to agree. The pad's pointerRequired is not
    // changed here, and UseSettingsOf goes by that when the device next changes.
    SetReporting(channel, GetDevice(pad), on);
    if (on)
        KPADEnableDPD(channel);
    else
        KPADDisableDPD(channel);
}

void HALInputMgr::SetAimingModeOn(uint32_t pad, bool on)
{
    if (on)
        KPADEnableAimingMode(static_cast<int32_t>(pad));
    else
        KPADDisableAimingMode(static_cast<int32_t>(pad));
}

void HALInputMgr::SetVibrationLeft(uint32_t pad, uint32_t /*strength*/)
{
    // The motor is either on or off, so the strength makes no difference.
    WPADControlMotor(static_cast<int32_t>(pad), true);
}

void HALInputMgr::StopVibration(uint32_t pad)
{
    WPADControlMotor(static_cast<int32_t>(pad), false);
}

void HALInputMgr::SetNumberJoypadsInUse(uint32_t count)
{
    for (uint32_t pad = 0; pad < count; ++pad) {
        // An active pad with a bare remote is flagged as if its extension had changed, which leads
        // ControllerAlerts to ask for the Nunchuk. The count is not stored here, and must not
        // exceed the number of pads.
        if (m_input.pads[pad].active && GetDevice(pad) == PadDevice::Remote)
            m_input.pads[pad].extensionCheck = true;
    }
}

void HALInputMgr::DisconnectPad(uint32_t pad)
{
    // The recorded device is left alone here; it is cleared in WiiPadConnectCallback when a loss
    // is reported.
    WPADDisconnect(static_cast<int32_t>(pad));
}
