/*
 * Drives the remotes with script commands, SDL events and virtual gamepads and checks what the
 * WPAD and KPAD calls report. The RealDevices tests run with unattended off, the others in virtual
 * time. SwingWatcher takes one Read as a frame and turns pairs of successive samples into text
 * such as "1:UL ", so a whole row of frames is compared at once. Callbacks are lambdas without
 * captures and so write to static variables; they are expected after the call that causes them,
 * not within it.
 */
#include "host/pad/Remote.h"

#include "host/Device.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "host/pad/PAD.h"
#include "tests/support/TestHost.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace {

using host::RunCommand;

KPADStatus Read(int channel)
{
    KPADStatus sample;
    KPADRead(channel, &sample, 1);
    return sample;
}

bool IsConnected(int channel)
{
    WPADDevice device;
    return WPADProbe(channel, &device) == WPADResult::Ok;
}

void SleepUntil(host::Ticks time)
{
    // Waits for an absolute time, so a row of waits adds up no error.
    host::Sleep(time - host::Now());
}

/// Looks for swings as the game does, but with no cool-down to hide a second one.
class SwingWatcher {
public:
    explicit SwingWatcher(int player) : m_player(player) {}

    /// The swings of the next frames, each as "FRAME:LANE ".
    std::string Watch(int frames)
    {
        std::string swings;
        for (int frame = 0; frame < frames; ++frame) {
            const KPADStatus now = Read(m_player);
            // The lane's height comes from the button in the sample before the swing, so a key has
            // to press the button one frame ahead of the motion. That is why a key's swing is
            // expected in frame 1.
            if (IsSwing(m_before.nunchuk.acc, now.nunchuk.acc))
                swings += std::to_string(frame) + (m_before.buttons.hold & kWPADZ ? ":UL " : ":LL ");
            if (IsSwing(m_before.acc, now.acc))
                swings += std::to_string(frame) + (m_before.buttons.hold & kWPADB ? ":UR " : ":LR ");
            m_before = now;
        }
        return swings;
    }

private:
    static bool IsSwing(KPADVec3 a, KPADVec3 b)
    {
        // x is left out, and a z above 1 in either sample rules a swing out.
        return std::abs(b.y - a.y) + std::abs(b.z - a.z) > 0.8f && a.z <= 1.0f && b.z <= 1.0f;
    }

    int m_player;
    KPADStatus m_before;
};

TEST(LaneKeys, EachPressIsOneSwingAFrameLaterHoweverLongItLasts)
{
    const struct {
        std::string key;
        int player;
        const char* swing;
    } cases[] = {{"Q", 0, "1:UL "}, {"E", 0, "1:UR "}, {"A", 0, "1:LL "}, {"D", 0, "1:LR "},
                 {"U", 1, "1:UL "}, {"O", 1, "1:UR "}, {"J", 1, "1:LL "}, {"L", 1, "1:LR "}};
    const TestHost console;
    for (const auto& c : cases) {
        SwingWatcher player(c.player), other(1 - c.player);
        for (const int framesHeld : {0, 1, 2, 3, 200}) {
            RunCommand("down " + c.key);
            std::string swings = player.Watch(framesHeld);
            RunCommand("up " + c.key);
            // Watch counts from 0 again here. A key held for one frame swings in the first frame
            // after its release, so the 1 of the expected text becomes a 0; one held longer has
            // swung already.
            swings += player.Watch(20);
            EXPECT_EQ(swings, framesHeld == 1 ? std::string("0") + (c.swing + 1) : c.swing) << c.key << framesHeld;
            EXPECT_EQ(Read(c.player).buttons.hold, 0u);
            EXPECT_EQ(other.Watch(5), "");
        }
    }
}

TEST(LaneKeys, WorkTogetherAndOverruleWhatElseHoldsTheHandsButton)
{
    const TestHost console;
    SwingWatcher first(0), second(1);
    for (const char* command : {"down Q", "down D", "down J", "down O"})
        RunCommand(command);
    EXPECT_EQ(first.Watch(10), "1:UL 1:LR ");
    EXPECT_EQ(second.Watch(10), "1:LL 1:UR ");

    // A needs the hand's button up although Q still holds it, and E needs the other hand's down
    // although D is held.
    RunCommand("down A");  // while Q is held
    RunCommand("down E");  // while D is held
    EXPECT_EQ(first.Watch(10), "1:LL 1:UR ");

    for (const char* command : {"up Q", "up A", "up D", "up E", "down Left Shift"})
        RunCommand(command);
    EXPECT_EQ(first.Watch(10), "");
    RunCommand("down A");
    EXPECT_EQ(first.Watch(1), "");
    // The two swings of one hand land in successive frames: A's a frame after its press, and Q's
    // right behind it.
    RunCommand("down Q");  // in the very next frame
    EXPECT_EQ(first.Watch(10), "0:LL 1:UL ");
}

TEST(RemoteButtons, NoPressIsLostAndATapLastsThreeFrames)
{
    const TestHost console;
    // Down and up both come before a read, so the two reads below have to report them one after
    // the other.
    RunCommand("down Return");
    RunCommand("up Return");
    EXPECT_EQ(Read(0).buttons.trig, kWPADA);
    EXPECT_EQ(Read(0).buttons.release, kWPADA);

    RunCommand("tap P");
    // Three frames are 50 ms: at 49 ms the tap still holds, at 51 ms it is over. The new press
    // then comes before a read has seen the release, and one sample has to tell both.
    host::Sleep(host::SecondsToTicks(0.049));
    EXPECT_EQ(Read(0).buttons.trig, kWPADPlus);
    EXPECT_EQ(Read(0).buttons.hold, kWPADPlus);
    host::Sleep(host::SecondsToTicks(0.002));
    RunCommand("down P");
    const KPADButtons again = Read(0).buttons;
    EXPECT_EQ(again.trig, kWPADPlus);
    EXPECT_EQ(again.release, kWPADPlus);
}

TEST(RemoteLinks, ADroppedRemoteComesBackAtAKeyButAnUnpluggedOneDoesNot)
{
    const TestHost console;
    static std::string calls;
    for (int channel = 0; channel < 2; ++channel) {
        WPADSetConnectCallback(channel, [](int32_t from, WPADResult result) {
            calls += std::to_string(from) + (result == WPADResult::Ok ? "+ " : "- ");
        });
        WPADSetExtensionCallback(channel, [](int32_t, WPADDevice) { calls += "extension "; });
    }
    EXPECT_EQ(calls, "") << "never inside the call";

    RunCommand("tap Space");
    WPADDisconnect(1);
    RunCommand("tap U");
    // The script numbers remotes from 1, so this is channel 0. Return is a key of that player, yet
    // it takes the plugging in to bring the remote back.
    RunCommand("unplug 1");
    RunCommand("tap Return");
    EXPECT_FALSE(IsConnected(0));
    RunCommand("plug 1");
    host::Sleep(1);
    EXPECT_EQ(calls, "0+ 1+ 1- 1+ 0- 0+ ");
}

/// One of SDL's virtual joysticks, plugged in for the length of a scope.
class VirtualGamepad {
public:
    explicit VirtualGamepad(const char* name = "Virtual gamepad")
    {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // These two ids are the ones that RealDevices lets through.
        description.vendor_id = 0x1234;
        description.product_id = 0x5678;
        description.name = name;
        // Rumble gets this address back, so the object must stay where it was built.
        description.userdata = this;
        description.Rumble = [](void* self, Uint16 low, Uint16) {
            static_cast<VirtualGamepad*>(self)->rumbling = low != 0;
            return 0;
        };
        // Attaching returns a device index, which is good for opening now but shifts as devices
        // come and go; the destructor therefore finds the device by its instance id.
        m_joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
        host::PumpEvents();
    }

    ~VirtualGamepad()
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == Id())
                SDL_JoystickDetachVirtual(index);
        }
        host::PumpEvents();
        SDL_JoystickClose(m_joystick);
    }

    SDL_JoystickID Id() const { return SDL_JoystickInstanceID(m_joystick); }

    void Button(SDL_GameControllerButton button, bool down) const
    {
        SDL_JoystickSetVirtualButton(m_joystick, button, down);
        host::PumpEvents();
    }

    /// A trigger goes from -32768, released, to 32767.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) const
    {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
        host::PumpEvents();
    }

    bool rumbling = false;

private:
    SDL_Joystick* m_joystick;
};

class RealDevices : public testing::Test {
protected:
    void SetUp() override
    {
        // A gamepad on the tester's desk would take the first player.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x1234/0x5678");
        PADInit();
        WPADInit();
    }

    const TestHost console{{.unattended = false}};
};

TEST_F(RealDevices, GamepadsTakeThePlayersInOrderAndPlayTheLanes)
{
    std::optional<VirtualGamepad> first(std::in_place);
    VirtualGamepad second;
    SwingWatcher player(1);
    ASSERT_TRUE(IsConnected(1));

    second.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    second.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_EQ(player.Watch(10), "1:LL 1:UR ");
    // Pressed at half-way, the trigger stays pressed at a third, so this wobble is one long press
    // and not several.
    for (const Sint16 wobble : {-10000, 0, -10000, 32767})  // -10000 is a third of the way down
        second.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, wobble);
    EXPECT_EQ(player.Watch(10), "");

    // Up is negative on SDL's vertical axes.
    first->Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    first->Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Read(0).buttons.trig, kWPADUp | kWPADA);

    WPADControlMotor(1, true);
    EXPECT_TRUE(second.rumbling && !first->rumbling);
    WPADEnableMotor(false);
    EXPECT_FALSE(second.rumbling);

    first.reset();
    EXPECT_FALSE(IsConnected(0));
    // The new gamepad takes the place that became free, player 0, and not a third one. The A and
    // up that the first left held must not pass on to it.
    const VirtualGamepad third;
    EXPECT_TRUE(IsConnected(0) && !IsConnected(2));
    EXPECT_EQ(Read(0).buttons.hold, 0u);
}

TEST_F(RealDevices, ARealRemotePassesOnItsOwnMotionAndItsLackOfANunchuk)
{
    const VirtualGamepad remote("Wii Remote");
    SDL_Event event{};
    event.csensor.type = SDL_CONTROLLERSENSORUPDATE;
    event.csensor.which = remote.Id();
    event.csensor.sensor = SDL_SENSOR_ACCEL;
    // Two g come out as -2: the value is divided by gravity and its sign turned round.
    event.csensor.data[1] = 2 * SDL_STANDARD_GRAVITY;
    SDL_PushEvent(&event);

    const KPADStatus sample = Read(0);
    EXPECT_EQ(sample.device, WPADDevice::Core);
    EXPECT_FLOAT_EQ(sample.acc.y, -2.0f);
}

TEST_F(RealDevices, AKeyIsInTheVeryNextReadAndItsRepeatsAreNot)
{
    SwingWatcher player(0);
    // No key-up comes between the two events, and they are merely queued here; the read inside
    // Watch has to fetch them.
    for (const bool repeat : {false, true}) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.repeat = repeat;
        event.key.keysym.scancode = SDL_SCANCODE_E;
        SDL_PushEvent(&event);
        EXPECT_EQ(player.Watch(10), repeat ? "" : "1:UR ");
    }
}

TEST(KPADButtons, AHeldButtonRepeatsAfterTheDelayAndThenEachPulseInAMaskOfItsOwn)
{
    const TestHost console;
    KPADInit();
    // Delay and pulse are in seconds: after the press at 0, repeats come at 0.75, 1.0 and 1.25.
    KPADSetBtnRepeat(0, 0.75f, 0.25f);
    const struct {
        double seconds;  ///< After the press.
        uint32_t repeat;
    } reads[] = {{0.0, kWPADA}, {0.5, 0}, {0.74, 0}, {0.75, kWPADA}, {0.9, 0}, {1.0, kWPADA}, {1.2, 0}, {1.25, kWPADA}};
    RunCommand("down Return");
    const host::Ticks pressed = host::Now();
    for (const auto& read : reads) {
        SleepUntil(pressed + host::SecondsToTicks(read.seconds));
        const KPADButtons buttons = Read(0).buttons;
        EXPECT_EQ(buttons.repeat, read.repeat) << read.seconds;
        EXPECT_EQ(buttons.hold, kWPADA) << read.seconds;
        EXPECT_EQ(buttons.trig, read.seconds == 0.0 ? kWPADA : 0u) << "a repeat is no new press";
    }
    RunCommand("up Return");
    EXPECT_EQ(Read(0).buttons.repeat, 0u);

    KPADSetBtnRepeat(0, 0.0f, 0.0f);
    RunCommand("down Return");
    EXPECT_EQ(Read(0).buttons.repeat, kWPADA);
    host::Sleep(host::SecondsToTicks(2.0));
    EXPECT_EQ(Read(0).buttons.repeat, 0u) << "no delay, no repeat";
}

TEST(KPADSmoothing, AValueStaysWithinThePlayRadiusAndOtherwiseMovesByTheSensitivitysShare)
{
    const TestHost console;
    KPADInit();
    host::Remote& remote = host::GetRemote(0);
    remote.sensors.distance = 2.05f;
    EXPECT_EQ(Read(0).dist, 2.05f) << "unsmoothed at first";

    const struct {
        float measured;
        float interval;  ///< Of the sensor bar's lights, which is 0.2 m really.
        float expected;
    } steps[] = {
        {2.0f, 0.2f, 2.0f}, {2.05f, 0.2f, 2.0f}, {3.0f, 0.2f, 2.5f}, {3.0f, 0.2f, 2.75f}, {3.0f, 0.4f, 4.375f}};
    // After a reset the next value is taken as it is, so the first step starts at 2.0.
    KPADReset();
    // Radius 0.1 and sensitivity 0.5: 2.05 changes nothing, then 3.0 moves the value half-way, to
    // 2.5 and on to 2.75. With the lights 0.4 apart the distance doubles to 6, and half-way there
    // from 2.75 is 4.375.
    KPADSetDistParam(0, 0.1f, 0.5f);
    for (const auto& step : steps) {
        KPADSetObjInterval(step.interval);
        remote.sensors.distance = step.measured;
        EXPECT_EQ(Read(0).dist, step.expected) << step.measured;
    }
}

TEST(KPADPointer, AllowsForTheSensorHeightOnlyInAimingModeAndTellsOfSwitchesAndSamplesAfterwards)
{
    const TestHost console;
    KPADInit();
    static std::vector<WPADResult> switches;
    static int samples = 0;
    KPADSetControlDpdCallback(0, [](int32_t, WPADResult result) { switches.push_back(result); });
    KPADSetSamplingCallback(0, [](int32_t) { ++samples; });

    host::GetRemote(0).pointer = KPADVec2{0.5f, 0.2f};
    WPADControlDpd(0, WPADDpdMode::Standard);
    KPADSetSensorHeight(0, 0.5f);
    KPADEnableDPD(0);
    EXPECT_TRUE(switches.empty()) << "never inside the call";
    EXPECT_EQ(Read(0).pos, (KPADVec2{0.5f, 0.2f}));
    KPADEnableAimingMode(0);
    EXPECT_EQ(Read(0).pos, (KPADVec2{0.5f, 0.2f - 0.5f}));
    KPADDisableAimingMode(0);
    EXPECT_EQ(Read(0).pos, (KPADVec2{0.5f, 0.2f}));

    WPADDisconnect(0);
    // With the remote gone the switch still reports, as NoController.
    KPADDisableDPD(0);
    host::Sleep(1);
    EXPECT_THAT(switches, testing::ElementsAre(WPADResult::Ok, WPADResult::NoController));
    EXPECT_EQ(samples, 1) << "three reads at one moment";
}

}  // namespace
