/*
 * Keeps the state of each remote, merges the controls that its sources hold, and makes samples
 * from them on request. The first GetRemote sets all remotes up and connects channel 0. Input
 * arrives through SetControls, which also works the two keyed hands, and Sample reads it out.
 * Callbacks are not called on the spot: Post queues a notice, and an interrupt delivers the
 * notices one by one in the order they were posted.
 */
#include "host/pad/Remote.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/pad/PAD.h"

#include <utility>
#include <vector>

namespace host {
namespace {

constexpr uint32_t kButtons = 0xFFFF;

/// One of the three callbacks is set.
struct Notice {
    int32_t channel = 0;
    WPADCallback callback = nullptr;
    WPADResult result = WPADResult::Ok;
    WPADExtensionCallback extensionCallback = nullptr;
    WPADDevice extension = WPADDevice::NotFound;
    WPADSamplingCallback samplingCallback = nullptr;
};

void DeliverNotice();

bool g_open = false;
std::array<Remote, kWPADChannels> g_remotes;
std::vector<Notice> g_notices;
Interrupt g_noticeInterrupt{DeliverNotice};

void Post(const Notice& notice)
{
    if (!notice.callback && !notice.extensionCallback && !notice.samplingCallback)
        return;
    g_notices.push_back(notice);
    g_noticeInterrupt.Raise();
}

void DeliverNotice()
{
    // The notice is copied and taken off the queue, and the interrupt raised for the rest, before
    // the callback runs. So a callback may post further notices without disturbing the one being
    // delivered.
    const Notice notice = g_notices.front();
    g_notices.erase(g_notices.begin());
    if (!g_notices.empty())
        g_noticeInterrupt.Raise();

    if (notice.callback)
        notice.callback(notice.channel, notice.result);
    else if (notice.extensionCallback)
        notice.extensionCallback(notice.channel, notice.extension);
    else
        notice.samplingCallback(notice.channel);
}

void CloseRemotes()
{
    g_noticeInterrupt.Cancel();
    g_notices.clear();
    g_open = false;
}

void OpenRemotes()
{
    g_open = true;
    Attach({.stop = CloseRemotes});
    for (int32_t channel = 0; channel < kWPADChannels; ++channel)
        g_remotes[channel] = Remote(channel);
    g_remotes[0].Connect();
}

void WorkLane(KeyedHand& hand, KeyedHand::Lane lane, bool pressed, bool released)
{
    if (pressed)
        hand.Press(lane);
    else if (released)
        hand.Release(lane);
}

}  // namespace

Remote& GetRemote(int32_t channel)
{
    if (!g_open)
        OpenRemotes();
    return g_remotes[channel];
}

void Remote::Connect()
{
    if (std::exchange(m_link, Link::Connected) == Link::Connected)
        return;
    // Presses made while the remote was away do not count. With m_sampled at 0, a button still
    // held shows up as newly pressed in the first sample.
    ForgetPresses();
    m_sampled = 0;
    Report(connectCallback, WPADResult::Ok);
}

void Remote::Disconnect(Link link)
{
    if (IsConnected())
        Report(connectCallback, WPADResult::NoController);
    // Unplugged outlasts a later Asleep, so a key press cannot wake a remote that was unplugged.
    if (m_link != Link::Unplugged)
        m_link = link;
    SetMotor(false);
}

void Remote::SetExtension(WPADDevice extension)
{
    if (std::exchange(m_extension, extension) != extension && IsConnected())
        Post({.channel = m_channel, .extensionCallback = extensionCallback, .extension = extension});
}

void Remote::Report(WPADCallback callback, WPADResult result) const
{
    Post({.channel = m_channel, .callback = callback, .result = result});
}

void Remote::SetMotor(bool on)
{
    on = on && IsConnected();
    if (std::exchange(m_motorOn, on) != on)
        SetGamepadRumble(m_channel, on);
}

uint32_t Remote::ControlsDown() const
{
    uint32_t controls = 0;
    for (const uint32_t down : m_down)
        controls |= down;
    return controls;
}

void Remote::SetControls(ControlSource source, uint32_t controls, bool down)
{
    const uint32_t before = ControlsDown();
    uint32_t& held = m_down[static_cast<size_t>(source)];
    held = down ? held | controls : held & ~controls;
    // Changes are taken from the union of the sources. If Return and the mouse both hold A,
    // letting go of one leaves A in the union, and nothing is released.
    const uint32_t pressed = ControlsDown() & ~before;
    const uint32_t released = before & ~ControlsDown();

    // Connect forgets earlier presses, so it must run before this one is recorded, or the press
    // that wakes the remote would be lost.
    if (pressed != 0 && m_link == Link::Asleep)
        Connect();
    m_pressed |= pressed;

    using Lane = KeyedHand::Lane;
    WorkLane(m_leftHand, Lane::Lower, pressed & kLaneLowerLeft, released & kLaneLowerLeft);
    WorkLane(m_leftHand, Lane::Upper, pressed & kLaneUpperLeft, released & kLaneUpperLeft);
    WorkLane(m_rightHand, Lane::Lower, pressed & kLaneLowerRight, released & kLaneLowerRight);
    WorkLane(m_rightHand, Lane::Upper, pressed & kLaneUpperRight, released & kLaneUpperRight);
}

void Remote::ForgetPresses()
{
    m_pressed = 0;
    m_leftHand = m_rightHand = {};
}

KPADButtons Remote::SampleButtons()
{
    // A press that is over already is held for this one sample.
    const uint32_t pressed = std::exchange(m_pressed, 0);
    const uint32_t keys = (ControlsDown() | pressed) & kButtons;
    // Z and B are taken out and asked of the hands, as a lane in progress overrules the button's
    // own key.
    const uint32_t hold = (keys & ~(kWPADZ | kWPADB)) | (m_leftHand.IsButtonDown(keys & kWPADZ) ? kWPADZ : 0) |
                          (m_rightHand.IsButtonDown(keys & kWPADB) ? kWPADB : 0);

    const uint32_t before = std::exchange(m_sampled, hold);
    // A button that was down in the last sample and has been let go and pressed again since looks
    // unchanged in `hold`. It is reported as both released and pressed, so with A in all three
    // masks, `trig` and `release` both contain A.
    const uint32_t pressedAgain = pressed & before & hold;
    return {.hold = hold, .trig = (hold & ~before) | pressedAgain, .release = (before & ~hold) | pressedAgain};
}

KPADStatus Remote::Sample()
{
    // The hands move on before the buttons are read, so a new lane sets its button in this sample.
    // From rest, the acceleration then reads 0, 1.5, 1.0, 0.5 and 0 over five samples.
    m_leftHand.Step();
    m_rightHand.Step();

    KPADStatus sample;
    sample.error = WPADResult::Ok;
    sample.device = m_extension;
    sample.format = mode.format;
    sample.dist = sensors.distance;
    sample.acc = sensors.acceleration;
    sample.acc.y += m_rightHand.Acceleration();
    if (m_extension == WPADDevice::Classic) {
        // SampleButtons uses up the recorded presses, so each branch calls it just once.
        sample.classic = {SampleButtons(), sensors.stick};
    } else {
        sample.buttons = SampleButtons();
        if (m_extension == WPADDevice::Nunchuk) {
            sample.nunchuk = {sensors.stick, sensors.nunchukAcceleration};
            sample.nunchuk.acc.y += m_leftHand.Acceleration();
        }
    }
    Keep(sample);
    return sample;
}

void Remote::Keep(const KPADStatus& sample)
{
    // The reads of one moment share one report, so that a loop that reads and reads lets time pass.
    const Ticks now = Now();
    if (std::exchange(m_reportedAt, now) == now)
        return;
    if (Ring& ring = autoSampling; ring.length > 0) {
        const bool classic = sample.device == WPADDevice::Classic;
        const KPADVec2 stick = classic ? sample.classic.leftStick : sample.nunchuk.stick;
        ring.records[ring.next] = {.buttons = classic ? sample.classic.buttons.hold : sample.buttons.hold,
                                   .accelerationX = sample.acc.x,
                                   .accelerationY = sample.acc.y,
                                   .accelerationZ = sample.acc.z,
                                   .stickX = stick.x,
                                   .stickY = stick.y,
                                   .device = sample.device,
                                   .format = sample.format,
                                   .error = sample.error};
        // `next` is the slot to be written next: with a length of 4 it goes from 3 back to 0, over
        // the oldest record.
        ring.next = (ring.next + 1) % ring.length;
    }
    Post({.channel = m_channel, .samplingCallback = samplingCallback});
}

}  // namespace host
