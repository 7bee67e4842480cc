/*
 * Turns a remote's raw sample into the status that the program reads. KPADRead takes the sample,
 * and Process then clamps the sticks, works out button repeats, smooths the measurements and
 * decides whether the pointer is valid. Settings and history for each channel live in g_library,
 * which the setters reach through OpenLibrary and CloseLibrary puts back to its defaults. Sampling
 * callbacks do not run inside the read's own code but as interrupts that it raises.
 */
#include "host/pad/KPAD.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/pad/Remote.h"
#include "host/video/VI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Deflections below this become 0 and larger ones pass unscaled, so the output steps from 0
// straight to about 0.15.
constexpr float kDeadZone = 0.15f;
constexpr float kSensorBarWidth = 0.2f;  // metres
constexpr int kButtonCount = 16;
// Marks a button with no repeat scheduled. Real due times are a clock reading plus a delay.
constexpr host::Ticks kNotHeld = -1;

using RepeatTimes = std::array<host::Ticks, kButtonCount>;

constexpr RepeatTimes NoneHeld()
{
    RepeatTimes times{};
    times.fill(kNotHeld);
    return times;
}

struct Smoothing {
    float playRadius = 0.0f;
    float sensitivity = 1.0f;
};

/// A measurement and its smoothed value.
template <class Value>
struct Smoothed {
    Smoothing smoothing;
    std::optional<Value> value;  ///< None until the first measurement.
};

// Everything that must go back to its default on a stop belongs in here, since CloseLibrary resets
// it with one assignment.
struct Library {
    struct Channel {
        bool pointerEnabled = false;
        bool aimingMode = false;
        float sensorHeight = 0.0f;
        KPADControlDpdCallback dpdCallback = nullptr;
        KPADSamplingCallback samplingCallback = nullptr;
        host::Ticks sampledAt = -1;  ///< The time of the latest sample that was told of.

        Smoothed<KPADVec2> pointer;
        Smoothed<KPADVec2> horizon;
        Smoothed<float> distance;
        Smoothed<KPADVec3> acceleration;

        host::Ticks repeatDelay = 0;  ///< Nothing repeats while it is 0.
        host::Ticks repeatPulse = 0;
        RepeatTimes repeatDue = NoneHeld();  ///< When each button repeats next.
    };

    Channel channels[kWPADChannels];
    bool crossClamp = false;
    float objectInterval = kSensorBarWidth;
};

Library g_library;

void DeliverSampling(void* channel);

// The interrupts carry pointers to these numbers, which therefore need static storage.
int32_t g_channelNumbers[kWPADChannels] = {0, 1, 2, 3};
host::Interrupt g_samplings[kWPADChannels] = {
    {DeliverSampling, &g_channelNumbers[0]},
    {DeliverSampling, &g_channelNumbers[1]},
    {DeliverSampling, &g_channelNumbers[2]},
    {DeliverSampling, &g_channelNumbers[3]},
};

void DeliverSampling(void* channel)
{
    const int32_t number = *static_cast<int32_t*>(channel);
    // Null if the callback was removed after the interrupt was raised.
    if (KPADSamplingCallback callback = g_library.channels[number].samplingCallback)
        callback(number);
}

void CloseLibrary()
{
    for (host::Interrupt& sampling : g_samplings)
        sampling.Cancel();
    g_library = {};
}

// The setters come through here, so CloseLibrary is attached before they change any state that it
// has to reset.
Library& OpenLibrary()
{
    host::Attach({.stop = CloseLibrary});
    return g_library;
}

// Drops measured values but keeps the smoothing parameters and the repeat timing. The next sample
// is then taken as it is, and a button still held starts a new delay.
void ForgetHistory(Library::Channel& channel)
{
    channel.pointer.value.reset();
    channel.horizon.value.reset();
    channel.distance.value.reset();
    channel.acceleration.value.reset();
    channel.repeatDue = NoneHeld();
}

// The plain clamp judges the stick's length, the cross clamp each axis by itself. (0.9, 0.1) stays
// whole under the first and becomes (0.9, 0) under the second; (0.1, 0.12), about 0.156 long,
// passes the first and becomes (0, 0) under the second.
KPADVec2 ClampStick(KPADVec2 stick)
{
    if (!g_library.crossClamp)
        return std::hypot(stick.x, stick.y) < kDeadZone ? KPADVec2{} : stick;
    return {std::abs(stick.x) < kDeadZone ? 0.0f : stick.x, std::abs(stick.y) < kDeadZone ? 0.0f : stick.y};
}

float Distance(float a, float b)
{
    return std::abs(a - b);
}

float Distance(KPADVec2 a, KPADVec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Distance(KPADVec3 a, KPADVec3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

/// Written so that a share of 1 gives `to` exactly.
float Toward(float from, float to, float share)
{
    return to + (from - to) * (1.0f - share);
}

KPADVec2 Toward(KPADVec2 from, KPADVec2 to, float share)
{
    return {Toward(from.x, to.x, share), Toward(from.y, to.y, share)};
}

KPADVec3 Toward(KPADVec3 from, KPADVec3 to, float share)
{
    return {Toward(from.x, to.x, share), Toward(from.y, to.y, share), Toward(from.z, to.z, share)};
}

// The first measurement is taken whole. Later ones within playRadius of the smoothed value leave
// it alone, and farther ones pull it over by the share `sensitivity`. With a radius of 0.1, a
// sensitivity of 0.5 and a value of 1.0, measuring 1.05 still gives 1.0 and measuring 2.0 gives
// 1.5. The default parameters let each measurement through unchanged.
template <class Value>
Value Smooth(Smoothed<Value>& smoothed, Value measured)
{
    const Smoothing& smoothing = smoothed.smoothing;
    if (!smoothed.value)
        smoothed.value = measured;
    else if (Distance(*smoothed.value, measured) > smoothing.playRadius)
        smoothed.value = Toward(*smoothed.value, measured, smoothing.sensitivity);
    return *smoothed.value;
}

/// Fills in the buttons' repeat, at this read's time.
void Repeat(Library::Channel& channel, KPADButtons& buttons)
{
    const host::Ticks now = host::Now();
    // A fresh press counts as a repeat too, even on a channel where repeating is off.
    buttons.repeat = buttons.trig;
    for (int bit = 0; bit < kButtonCount; ++bit) {
        const uint32_t button = 1u << bit;
        host::Ticks& due = channel.repeatDue[bit];
        if (!(buttons.hold & button) || channel.repeatDelay == 0) {
            // `due` may be kNotHeld without a fresh press: the button was already down when the
            // repeat times were forgotten. It then waits out a full delay.
            due = kNotHeld;
        } else if (buttons.trig & button || due == kNotHeld) {
            due = now + channel.repeatDelay;
        } else if (now >= due) {
            buttons.repeat |= button;
            // Pulses missed between reads are not made up. With a due time of 100 and a pulse of
            // 10, a read at 135 reports one repeat and sets the next for 136, not 110. Without a
            // pulse the button repeats once after the delay and then not again until it is
            // released or the times are forgotten.
            due = channel.repeatPulse > 0 ? std::max(due + channel.repeatPulse, now + 1) : INT64_MAX;
        }
    }
}

void Process(int32_t channel, const host::Remote& remote, KPADStatus& sample)
{
    Library::Channel& settings = g_library.channels[channel];
    sample.nunchuk.stick = ClampStick(sample.nunchuk.stick);
    sample.classic.leftStick = ClampStick(sample.classic.leftStick);
    // Both sets of buttons share the channel's repeat times, but only the set of the attached
    // device is filled in.
    Repeat(settings, sample.device == WPADDevice::Classic ? sample.classic.buttons : sample.buttons);

    sample.acc = Smooth(settings.acceleration, sample.acc);
    sample.horizon = Smooth(settings.horizon, sample.horizon);
    // Scaled before smoothing, so the play radius applies to the scaled distance. An interval of
    // 0.4 doubles the measured distance.
    sample.dist = Smooth(settings.distance, sample.dist * (g_library.objectInterval / kSensorBarWidth));

    sample.dpdValid = settings.pointerEnabled && remote.mode.camera != WPADDpdMode::Off && remote.pointer;
    // Without a valid pointer, `pos` is left as the sample had it and the smoothed pointer keeps
    // its last value, from which smoothing goes on when the pointer returns.
    if (sample.dpdValid) {
        const float height = settings.aimingMode ? settings.sensorHeight : 0.0f;
        sample.pos = Smooth(settings.pointer, KPADVec2{remote.pointer->x, remote.pointer->y - height});
    }
}

void SwitchPointer(int32_t channel, bool on)
{
    Library::Channel& settings = OpenLibrary().channels[channel];
    // Takes effect even with no remote connected; the connection only decides which result the
    // callback is given.
    settings.pointerEnabled = on;
    const host::Remote& remote = host::GetRemote(channel);
    if (settings.dpdCallback)
        remote.Report(settings.dpdCallback, remote.IsConnected() ? WPADResult::Ok : WPADResult::NoController);
}

void SetSmoothing(Smoothing& smoothing, float playRadius, float sensitivity)
{
    smoothing = {.playRadius = playRadius, .sensitivity = sensitivity};
}

}  // namespace

// Starts from defaults each time: settings, callbacks, history and pending sampling interrupts
// from before are all dropped.
void KPADInit()
{
    CloseLibrary();
    OpenLibrary();
}

// Forgets presses and history on every channel, while settings and callbacks stay.
void KPADReset()
{
    for (int32_t channel = 0; channel < kWPADChannels; ++channel) {
        host::GetRemote(channel).ForgetPresses();
        ForgetHistory(OpenLibrary().channels[channel]);
    }
}

// Gives one sample at most, however large the capacity. On a return of 0, `samples` has not been
// written.
int32_t KPADRead(int32_t channel, KPADStatus* samples, uint32_t capacity)
{
    // A frame reads the channels in order, and a key that went down a moment ago must not wait for the next frame.
    if (channel == 0) {
        host::AwaitFrameStart();
        host::PumpEvents();
        // Comes last of the three, so that interrupts already due are delivered before the remote
        // is sampled.
        host::Poll();
    }

    host::Remote& remote = host::GetRemote(channel);
    if (!remote.IsConnected() || capacity == 0)
        return 0;

    samples[0] = remote.Sample();
    Process(channel, remote, samples[0]);

    // Reads at one moment share a report of the remote, so that a loop that reads and reads lets time pass.
    Library::Channel& settings = g_library.channels[channel];
    const host::Ticks now = host::Now();
    // The exchange stores this read's time and yields the previous one, so a second read at the
    // same tick raises nothing. It is skipped while no callback is set.
    if (settings.samplingCallback && std::exchange(settings.sampledAt, now) != now)
        g_samplings[channel].Raise();
    return 1;
}

void KPADEnableDPD(int32_t channel)
{
    SwitchPointer(channel, true);
}

void KPADDisableDPD(int32_t channel)
{
    SwitchPointer(channel, false);
}

void KPADSetControlDpdCallback(int32_t channel, KPADControlDpdCallback callback)
{
    OpenLibrary().channels[channel].dpdCallback = callback;
}

void KPADSetSamplingCallback(int32_t channel, KPADSamplingCallback callback)
{
    OpenLibrary().channels[channel].samplingCallback = callback;
    // Withdraws a sampling interrupt that was raised but not yet delivered.
    if (!callback)
        g_samplings[channel].Cancel();
}

void KPADEnableAimingMode(int32_t channel)
{
    OpenLibrary().channels[channel].aimingMode = true;
}

void KPADDisableAimingMode(int32_t channel)
{
    OpenLibrary().channels[channel].aimingMode = false;
}

void KPADSetSensorHeight(int32_t channel, float height)
{
    OpenLibrary().channels[channel].sensorHeight = height;
}

// New parameters apply from the next read; the value smoothed so far is kept.
void KPADSetPosParam(int32_t channel, float playRadius, float sensitivity)
{
    SetSmoothing(OpenLibrary().channels[channel].pointer.smoothing, playRadius, sensitivity);
}

void KPADSetHoriParam(int32_t channel, float playRadius, float sensitivity)
{
    SetSmoothing(OpenLibrary().channels[channel].horizon.smoothing, playRadius, sensitivity);
}

void KPADSetDistParam(int32_t channel, float playRadius, float sensitivity)
{
    SetSmoothing(OpenLibrary().channels[channel].distance.smoothing, playRadius, sensitivity);
}

void KPADSetAccParam(int32_t channel, float playRadius, float sensitivity)
{
    SetSmoothing(OpenLibrary().channels[channel].acceleration.smoothing, playRadius, sensitivity);
}

// Both times are in seconds, and a delay of 0 turns repeating off. Due times worked out from the
// old timing are dropped, so a button held now waits the new delay.
void KPADSetBtnRepeat(int32_t channel, float delay, float pulse)
{
    Library::Channel& settings = OpenLibrary().channels[channel];
    settings.repeatDelay = host::SecondsToTicks(delay);
    settings.repeatPulse = host::SecondsToTicks(pulse);
    settings.repeatDue = NoneHeld();
}

// In metres, like kSensorBarWidth, and shared by all channels.
void KPADSetObjInterval(float interval)
{
    OpenLibrary().objectInterval = interval;
}

// Applies to every channel, for the nunchuk's stick and the classic controller's left one.
void KPADEnableStickCrossClamp()
{
    OpenLibrary().crossClamp = true;
}

void KPADDisableStickCrossClamp()
{
    OpenLibrary().crossClamp = false;
}
