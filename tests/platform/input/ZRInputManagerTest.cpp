/*
 * Drives simulated remotes and keys through whole frames and checks what the input manager makes
 * of them. A change to a remote or key reaches the game at the next Step, after which the tests
 * ask a focus, mostly Main, for edges, held buttons, sticks, sensors and rumble. Edges depend on
 * the frame before, so the order of changes and steps matters. The later tests look below the
 * focus, at the sample rings, the driver's callbacks and the back end's own samples.
 */
#include "host/os/Interrupt.h"
#include "platform/input/HALInputMgr.h"
#include "tests/support/TestControllers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using host::GetRemote;

// Changes raw driver buttons on one pad, as if from a gamepad. It runs no frame, so a Step must
// follow before a focus can see them.
void Hold(int pad, uint32_t buttons, bool down = true)
{
    GetRemote(pad).SetControls(host::ControlSource::Gamepad, buttons, down);
}

TEST(InputManager, KeysArriveAsEdgeThenHeldThenReleased)
{
    const struct {
        std::string key;
        uint32_t mask;
    } cases[] = {{"P", 0x1},      {"Escape", 0x2},       {"Up", 0x4},       {"Down", 0x8},          {"Left", 0x10},
                 {"Right", 0x20}, {"Right Shift", 0x80}, {"Return", 0x100}, {"Left Shift", 0x1000}, {"H", 0x8000}};
    TestControllers input;
    ZRInput& focus = input.Main();
    for (const auto& [key, mask] : cases) {
        input.Do("down " + key, 1);
        // In the frame of the press no other button may show: for P the second mask is 0xFFFE.
        EXPECT_TRUE(focus.GetEdge(0, mask) && !focus.GetPressed(0, 0xFFFF & ~mask)) << key;
        input.Step();
        EXPECT_TRUE(focus.GetPressed(0, mask) && !focus.GetEdge(0, mask)) << key;
        input.Do("up " + key, 1);
        EXPECT_TRUE(focus.GetReleased(0, mask) && !focus.GetPressed(0, mask)) << key;
    }
}

TEST(InputManager, AnyPadAnyButtonAndPadsThatDoNotExist)
{
    TestControllers input;
    ZRInput& focus = input.Main();
    Hold(0, kWPADHome);
    Hold(1, kWPADA);
    Hold(2, kWPADA);
    input.Step();

    int32_t pad = -1;
    EXPECT_TRUE(focus.GetPressed(kAnyPad, kButtonA, &pad));
    EXPECT_EQ(pad, 1);
    // Asking for an edge can use it up, so the order of these questions matters.
    EXPECT_TRUE(focus.GetEdge(kLogicalPad + 2, kButtonA) && focus.GetEdge(1, kAnyButton));
    EXPECT_TRUE(focus.GetEdge(0, kButtonHome));
    EXPECT_FALSE(focus.GetEdge(0, kAnyButton));
    EXPECT_FALSE(focus.GetEdge(0, kButtonHome)) << "the question before has used it up";

    // With four pads, 4 is the first number without one. The questions must answer false for such
    // numbers even after the setters were called with them.
    for (const uint32_t nobody : {4u, 9u, 0x84u, 0xFFFFFFFFu}) {
        focus.EnableVibrations(nobody, false);
        focus.SetVibrationLeft(nobody, 1);
        focus.SetVibrationTime(nobody, 1.0f);
        focus.StartVibration(nobody);
        EXPECT_FALSE(focus.IsVibrating(nobody) || focus.GetPressed(nobody, kButtonA) ||
                     focus.IsControllerConnected(nobody) || focus.GetAnalogAsDigital(nobody, kStickUp));
    }
    input->SetNumberJoypadsInUse(1000);
    EXPECT_EQ(input->GetNumberJoypadsInUse(), 4u);
}

TEST(InputManager, OnlyTheCurrentFocusHearsAndAHeldButtonIsNoNewPress)
{
    TestControllers input;
    ZRInput& menu = *input->CreateNewFocus("Menu");
    input.Do("down Return", 1);
    EXPECT_TRUE(input->SetFocus("Menu"));
    input.Step();
    // Return was already down when Menu became current, so Menu gets no edge for it.
    EXPECT_FALSE(input.Main().GetPressed(0, kButtonA) || menu.GetEdge(0, kButtonA));

    // Deletion takes the name away, but the object must live on while it is current, as menu is
    // still read after the next key.
    EXPECT_TRUE(input->DeleteFocus("Menu"));
    input.Do("tap P", 1);
    EXPECT_TRUE(menu.GetEdge(0, kButtonPlus)) << "a deleted focus stays current";
    EXPECT_FALSE(input->SetFocus("Menu") || input->DeleteFocus("Menu"));
    // After the two refused calls no focus is current, so Main has to be set again by name.
    EXPECT_EQ(input->GetFocus(), nullptr);

    input->SetFocus("Main");
    input->Shutdown();
    EXPECT_FALSE(input->GetCurrentInput() || input->GetDefaultInput() || input->DeleteFocus("Main"));
}

TEST(InputManager, ARumbleEndsOnTimeAndRestsWhileAnotherFocusIsCurrent)
{
    TestControllers input;
    ZRInput& focus = input.Main();
    focus.SetVibrationTime(0, 0.5f);
    focus.StartVibration(0);
    // At about 60 frames a second, 28 frames are 0.47 s, short of the 0.5 s set above, and 33 are
    // 0.55 s, just past it.
    input.Step(28);
    EXPECT_TRUE(GetRemote(0).IsMotorOn());
    input.Step(5);
    EXPECT_FALSE(GetRemote(0).IsMotorOn() || focus.IsVibrating(0));

    focus.StartVibration(0);
    input.Step();
    input->CreateNewFocus("Menu");
    input->SetFocus("Menu");
    input.Step();
    EXPECT_TRUE(focus.IsVibrating(0) && !GetRemote(0).IsMotorOn());
    input->SetFocus("Main");
    // 40 frames are 0.67 s, so the half second set for the first rumble does not end this one.
    input.Step(40);
    EXPECT_TRUE(GetRemote(0).IsMotorOn());

    focus.EnableVibrations(4, false);
    input.Step();
    EXPECT_FALSE(GetRemote(0).IsMotorOn()) << "a pad that is not there still switches the motors of all";
    EXPECT_TRUE(focus.AreVibrationsEnabled(0));
}

TEST(InputManager, EachDeviceHasItsOwnButtonsSticksAndSensors)
{
    TestControllers input;
    ZRInput& focus = input.Main();
    // On the Nunchuk's stick 0.21 counts as pushed and gives direction 13, while 0.2 on the other
    // axis gives none of the directions listed below.
    GetRemote(0).sensors = {.acceleration = {1, 2, 3}, .nunchukAcceleration = {4, 5, 6}, .stick = {0.21f, 0.2f}};
    GetRemote(1).SetExtension(WPADDevice::Core);
    GetRemote(2).SetExtension(WPADDevice::Classic);
    GetRemote(2).sensors.stick = {0.0f, -1.0f};
    GetRemote(3).SetExtension(WPADDevice::Unsupported);
    // The same raw bit stands for different buttons: 1 on a remote alone, Z on a Classic
    // Controller.
    for (int pad = 1; pad < 4; ++pad)
        Hold(pad, 0x0200);
    input.Step();

    EXPECT_TRUE(focus.GetAnalogAsDigital(0, 13) && focus.GetAnalogAsDigital(2, 11) && focus.GetAnalogAsDigital(2, 15));
    for (const int32_t direction : {7, 9, 10, 12, 17, 18})
        EXPECT_FALSE(focus.GetAnalogAsDigital(0, direction)) << direction;
    EXPECT_TRUE(focus.GetPressed(1, kButton1) && focus.GetPressed(2, kButtonZ));
    EXPECT_FALSE(focus.IsControllerConnected(3) || focus.GetPressed(3, kAnyButton));

    EXPECT_EQ(focus.GetAccelerometerZ(0, 0), 3.0f);
    EXPECT_EQ(focus.GetAccelerometerX(0, 1), 4.0f);
    EXPECT_EQ(focus.GetAccelerometerY(1, 0), 0.0f);
    // 9999 is the answer for a sensor that the device lacks, unlike the 0 of a sensor that is
    // there but reads nothing.
    EXPECT_EQ(focus.GetAccelerometerY(1, 1), 9999.0f);
    EXPECT_EQ(focus.GetAccelerometerY(2, 0), 9999.0f);

    input.Step();
    EXPECT_FALSE(focus.GetAnalogAsDigital(0, 13)) << "only when it is first pushed";
    GetRemote(0).sensors.stick = {};
    input.Step();
    GetRemote(0).sensors.stick = {0.21f, 0.0f};
    input.Step();
    EXPECT_TRUE(focus.GetAnalogAsDigital(0, 13)) << "and again once it has been let go";
}

TEST(InputManager, ThePointerIsScaledClampedAndRememberedOffTheScreen)
{
    // The position is 320 + 160x and 240 + 192y, so (-1, -0.5) gives (160, 144). (3, -3) would
    // give (800, -336) and is clamped to (640, 0). Without a pointer the last position stays, so
    // the third case relies on the second.
    const struct {
        std::optional<KPADVec2> pointer;
        int32_t x, y;
    } cases[] = {{{{-1, -0.5f}}, 160, 144}, {{{1, 1}}, 480, 432}, {std::nullopt, 480, 432}, {{{3, -3}}, 640, 0}};
    TestControllers input;
    input->SetPointerSamplingOn(0, true);
    for (const auto& c : cases) {
        GetRemote(0).pointer = c.pointer;
        input.Step();
        int32_t x, y;
        input->GetPointerXY(0, &x, &y);
        EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y));
    }
}

TEST(InputManager, EachRemoteReportsIntoTheRingOfItsFormatAndItsSpeakerIsSwitchedOn)
{
    TestControllers input;
    host::Remote& remote = GetRemote(0);
    EXPECT_TRUE(remote.samplingCallback && input->GetHAL()->GetNotes().speakerReady[0]);
    ASSERT_EQ(remote.autoSampling.length, 100u);
    const WPADStatus* nunchukRing = remote.autoSampling.records;

    Hold(0, kWPADA);
    input.Step();
    // The newest record lies one before the slot that is written next. Adding 99 instead of
    // subtracting 1 keeps the unsigned number from wrapping: slot 0 gives 99.
    const uint32_t newest = (remote.autoSampling.next + 99) % 100;
    EXPECT_EQ(nunchukRing[newest].buttons, kWPADA);
    EXPECT_EQ(nunchukRing[newest].device, WPADDevice::Nunchuk);

    remote.SetExtension(WPADDevice::Core);
    input.Step();
    EXPECT_NE(remote.autoSampling.records, nunchukRing) << "a remote alone has a ring of its own";
    remote.SetExtension(WPADDevice::Unsupported);
    input.Step();
    EXPECT_EQ(input->GetDevice(0), PadDevice::Remote) << "an extension that cannot be used is ignored";
    remote.SetExtension(WPADDevice::Nunchuk);
    input.Step();
    EXPECT_EQ(remote.autoSampling.records, nunchukRing);
}

TEST(InputManager, AfterShutdownTheDriversCallbacksFindNoBackEndAndDoNothing)
{
    TestControllers input;
    input->Shutdown();
    EXPECT_TRUE(GetRemote(0).connectCallback) << "nothing is taken back from the driver";
    // These changes reach callbacks that are still registered, which must notice that the back end
    // is gone.
    GetRemote(0).SetExtension(WPADDevice::Classic);
    GetRemote(0).Drop();
    Hold(1, kWPADA);
    host::Sleep(1);
    EXPECT_EQ(input->GetDevice(1), PadDevice::None);
}

TEST(InputManager, TheFirstRemoteRepeatsAimsAndReportsItsSamplesWhileTheGameSeesOnePress)
{
    constexpr double kFrame = 1001.0 / 60000;
    TestControllers input;
    HALInputMgr& backEnd = *input->GetHAL();
    KPADSetSensorHeight(0, 0.5f);
    input->SetRequiresPointer(0, true);
    GetRemote(0).pointer = KPADVec2{0.0f, 0.2f};
    host::Sleep(1);  // past the moment of the last read
    const uint32_t samples = backEnd.GetNotes().samples;

    Hold(0, kWPADA);
    std::vector<double> repeats;
    int presses = 0;
    uint32_t moments = 0;  // the first frames do not wait for the display
    // Ends at three repeats, or after 100 moments, about 1.67 s, if they do not come. A moment
    // counts when the clock differs from the frame before, since frames that do not wait read the
    // remotes at the same time.
    for (double last = -1.0; repeats.size() < 3 && moments < 100;) {
        const double read = host::TicksToSeconds(host::Now());  // a frame reads the remotes first
        moments += std::exchange(last, read) != read;
        input.Step();
        if (backEnd.GetSample(0).buttons.repeat & kWPADA)
            repeats.push_back(read);
        presses += input.Main().GetEdge(0, kButtonA);
    }
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(repeats.size(), 3u);
    // A held button repeats after 0.75 s and again 0.25 s later. A repeat shows in the first frame
    // that reads the remotes past its time, so it may come up to one frame late.
    EXPECT_GE(repeats[1] - repeats[0], 0.75);
    EXPECT_LT(repeats[1] - repeats[0], 0.75 + kFrame);
    EXPECT_GE(repeats[2] - repeats[0], 1.0);
    EXPECT_LT(repeats[2] - repeats[0], 1.0 + kFrame);

    EXPECT_FLOAT_EQ(backEnd.GetSample(0).pos.y, 0.2f - 0.5f) << "aiming";
    EXPECT_EQ(backEnd.GetNotes().pointerSwitches[0], WPADResult::Ok);
    EXPECT_EQ(backEnd.GetNotes().samples - samples, moments) << "one report a moment";
}

}  // namespace
