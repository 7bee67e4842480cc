#pragma once

// The console's library that turns a remote's reports into samples.

#include "host/pad/WPAD.h"

struct KPADVec2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const KPADVec2&) const = default;
};

struct KPADVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// What is down, and what has gone down and come up since the read before.
struct KPADButtons {
    uint32_t hold = 0;
    uint32_t trig = 0;
    uint32_t release = 0;
    uint32_t repeat = 0;  ///< What has gone down, and what is held and repeats (KPADSetBtnRepeat).
};

/// Accelerations are in g, and sticks go from -1 to 1 with y up.
struct KPADStatus {
    KPADButtons buttons;
    KPADVec3 acc;

    KPADVec2 pos;  ///< The pointer: from -1 to 1 across the picture, with y down.
    /// The picture's horizontal as the camera sees it: always level, as the host's pointers do not turn.
    KPADVec2 horizon{1.0f, 0.0f};
    bool dpdValid = false;
    float dist = 0.0f;  ///< From the screen, in metres.

    WPADDevice device = WPADDevice::NotFound;
    WPADResult error = WPADResult::NoController;
    WPADFormat format = WPADFormat::Core;

    struct {
        KPADVec2 stick;
        KPADVec3 acc;
    } nunchuk;

    struct {
        KPADButtons buttons;  ///< In the Classic Controller's own layout.
        KPADVec2 leftStick;
    } classic;
};

/// Runs as an interrupt. `result` is the driver's answer to the switch of the camera.
using KPADControlDpdCallback = void (*)(int32_t channel, WPADResult result);

/// Runs as an interrupt after the channel's first read at each moment: the reads of one moment share a report.
using KPADSamplingCallback = void (*)(int32_t channel);

/// Puts every setting below back: no pointers, no aiming mode, no sensor height, the round dead zone, no smoothing, no
/// repeat, no callbacks and a sensor bar of 0.2 m.
void KPADInit();

/// Forgets the presses that have not been read, the values that are being smoothed and the repeats under way.
void KPADReset();

/// Answers how many samples it wrote, the newest first: one from a connected remote, else none. A press is never lost,
/// however short it was. A swing that is made from a key moves on by one step with each read.
int32_t KPADRead(int32_t channel, KPADStatus* samples, uint32_t capacity);

/// These two call back as KPADSetControlDpdCallback asks.
void KPADEnableDPD(int32_t channel);
void KPADDisableDPD(int32_t channel);
void KPADSetControlDpdCallback(int32_t channel, KPADControlDpdCallback callback);

void KPADSetSamplingCallback(int32_t channel, KPADSamplingCallback callback);

/// In aiming mode the pointer allows for the sensor height; otherwise it is where the camera sees the bar.
void KPADEnableAimingMode(int32_t channel);
void KPADDisableAimingMode(int32_t channel);

// How a measurement is smoothed: a value stays while the measurement is within the play radius of it, and otherwise
// moves by the sensitivity's share of the way. A radius of 0 and a sensitivity of 1 give each measurement as it is.
// Distances are in the value's own units: the pointer's, metres and g.

void KPADSetPosParam(int32_t channel, float playRadius, float sensitivity);
void KPADSetHoriParam(int32_t channel, float playRadius, float sensitivity);
void KPADSetDistParam(int32_t channel, float playRadius, float sensitivity);
void KPADSetAccParam(int32_t channel, float playRadius, float sensitivity);

/// A held button repeats `delay` seconds after it went down, and then every `pulse` seconds; with a pulse of 0 it
/// repeats once. A delay of 0 repeats nothing.
void KPADSetBtnRepeat(int32_t channel, float delay, float pulse);

/// How far apart the sensor bar's two lights are taken to be, in metres: the distance from the screen is worked out
/// from it. The host's bar is 0.2 m wide, so another value makes the distance wrong by as much.
void KPADSetObjInterval(float interval);

/// How far the sensor bar sits above the middle of the picture, in the pointer's units.
void KPADSetSensorHeight(int32_t channel, float height);

/// Whether the sticks' dead zone is a cross, which keeps a push along one axis off the other, or a circle.
void KPADEnableStickCrossClamp();
void KPADDisableStickCrossClamp();
