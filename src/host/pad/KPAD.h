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
};

/// Accelerations are in g, and sticks go from -1 to 1 with y up.
struct KPADStatus {
    KPADButtons buttons;
    KPADVec3 acc;

    KPADVec2 pos;  ///< The pointer: from -1 to 1 across the picture, with y down.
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

/// Puts every setting below back: no pointers, no sensor height, the round dead zone.
void KPADInit();

/// Forgets the presses that have not been read.
void KPADReset();

/// Answers how many samples it wrote, the newest first: one from a connected remote, else none. A press is never lost,
/// however short it was. A swing that is made from a key moves on by one step with each read.
int32_t KPADRead(int32_t channel, KPADStatus* samples, uint32_t capacity);

void KPADEnableDPD(int32_t channel);
void KPADDisableDPD(int32_t channel);

/// How far the sensor bar sits above the middle of the picture, in the pointer's units.
void KPADSetSensorHeight(int32_t channel, float height);

/// Whether the sticks' dead zone is a cross, which keeps a push along one axis off the other, or a circle.
void KPADEnableStickCrossClamp();
void KPADDisableStickCrossClamp();
