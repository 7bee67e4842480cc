/*
 * Answers questions about the pads stored in one focus, and keeps the rumbles that focus has asked
 * for. The back end fills the stored pads, and the button queries share one search over them. A
 * rumble is mere data until UpdateVibrations hands it to the back end, so its strengths and time
 * may be set in any order. Distance and acceleration bypass the stored pads and come straight from
 * HALInput.
 */
#include "platform/input/ZRInput.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/HALInput.h"
#include "platform/input/HALInputMgr.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/String.h"

namespace {

/// Each logical slot holds the pad of its own number.
uint32_t PhysicalPad(uint32_t pad)
{
    return pad & ~kLogicalPad;
}

}  // namespace

ZRInput::ZRInput(const char* name)
{
    String::Copy(m_name, name);
    // These settings belong to HALInput and not to the focus, so each new focus applies them again
    // for every pad.
    HALInput::Init();
    HALInput::SetClampType(HALInput::ClampType::Circle);
    for (uint32_t pad = 0; pad < kPadCount; ++pad)
        HALInput::SetSensorHeight(pad, 0.0f);
}

bool ZRInput::Query(uint32_t Pad::*buttons, uint32_t pad, uint32_t mask, int32_t* outPad)
{
    // The lowest-numbered pad with a matching button wins. When none matches, `outPad` is left as
    // it was, as it is after a query for a single pad.
    if (pad == kAnyPad) {
        for (uint32_t candidate = 0; candidate < kPadCount; ++candidate) {
            if (!(m_pads[candidate].*buttons & mask))
                continue;
            if (outPad)
                *outPad = static_cast<int32_t>(candidate);
            return true;
        }
        return false;
    }

    // On a physical pad, any button means any bit at all, so the Home edge is taken out first and
    // does not count as a fresh press. It is taken out of the stored pad: a later query for it
    // finds nothing until the pad is filled again.
    if (pad < kPadCount && mask == kAnyButton && buttons != &Pad::released) {
        m_pads[pad].edge &= ~kButtonHome;
        mask = ~0u;
    }
    return PhysicalPad(pad) < kPadCount && (m_pads[PhysicalPad(pad)].*buttons & mask);
}

bool ZRInput::GetPressed(uint32_t pad, uint32_t mask, int32_t* outPad)
{
    return Query(&Pad::held, pad, mask, outPad);
}

bool ZRInput::GetEdge(uint32_t pad, uint32_t mask, int32_t* outPad)
{
    return Query(&Pad::edge, pad, mask, outPad);
}

bool ZRInput::GetReleased(uint32_t pad, uint32_t mask, int32_t* outPad)
{
    return Query(&Pad::released, pad, mask, outPad);
}

bool ZRInput::IsControllerConnected(uint32_t pad) const
{
    return PhysicalPad(pad) < kPadCount && m_pads[PhysicalPad(pad)].connected;
}

bool ZRInput::GetAnalogAsDigital(int32_t pad, int32_t direction) const
{
    // The cast turns a negative pad into a huge number, so one comparison refuses both ends. The
    // directions of the second stick follow those of the first, and kStickUp itself reads bit 0.
    if (static_cast<uint32_t>(pad) >= kPadCount || direction < kStickUp ||
        direction > kStickRight + kDirectionsPerStick)
        return false;
    return m_pads[pad].stickEdges >> (direction - kStickUp) & 1;
}

void ZRInput::ClearInputs(uint32_t pad)
{
    // Everything not named here falls back to its default of zero, while the connection survives,
    // since it is no input.
    if (pad < kPadCount)
        m_pads[pad] = {.connected = m_pads[pad].connected};
}

void ZRInput::ClearAllInputs()
{
    for (uint32_t pad = 0; pad < kPadCount; ++pad)
        ClearInputs(pad);
}

float ZRInput::GetDistance(uint32_t pad) const
{
    return pad < kPadCount ? HALInput::GetDistance(pad) : 0.0f;
}

float ZRInput::GetAccelerometerX(uint32_t pad, uint32_t sensor) const
{
    return HALInput::GetAccelX(pad, sensor);
}

float ZRInput::GetAccelerometerY(uint32_t pad, uint32_t sensor) const
{
    return HALInput::GetAccelY(pad, sensor);
}

float ZRInput::GetAccelerometerZ(uint32_t pad, uint32_t sensor) const
{
    return HALInput::GetAccelZ(pad, sensor);
}

void ZRInput::EnableVibrations(uint32_t pad, bool on)
{
    if (pad < kPadCount)
        m_rumbleEnabled[pad] = on;
    HALInput::EnableVibrations(on);
}

void ZRInput::SetVibrationLeft(uint32_t pad, uint32_t strength)
{
    if (pad < kPadCount)
        m_rumbles[pad].leftStrength = strength;
}

void ZRInput::SetVibrationRight(uint32_t pad, uint32_t strength)
{
    if (pad < kPadCount)
        m_rumbles[pad].rightStrength = strength;
}

void ZRInput::SetVibrationTime(uint32_t pad, float seconds)
{
    if (pad < kPadCount)
        m_rumbles[pad].duration = seconds;
}

void ZRInput::StartVibration(uint32_t pad)
{
    if (pad >= kPadCount)
        return;
    // Starting a rumble that is already running restarts its time.
    m_rumbles[pad].startTime = g_App->timer->GetTimeInSeconds();
    m_rumbles[pad].vibrating = true;
}

void ZRInput::StopVibration(uint32_t pad)
{
    if (pad >= kPadCount)
        return;
    // This wipes the strengths and the duration too, so they must be set again before the next
    // start.
    m_rumbles[pad] = {};
    if (HALInputMgr* backEnd = g_App->inputManager->GetHAL())
        backEnd->StopVibration(pad);
}

void ZRInput::StopAllVibrations()
{
    for (uint32_t pad = 0; pad < kPadCount; ++pad)
        StopVibration(pad);
}

void ZRInput::UpdateVibrations()
{
    // Needs a back end: ZRInputManager::Update checks for one before it calls this.
    HALInputMgr& backEnd = *g_App->inputManager->GetHAL();
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        const Rumble& rumble = m_rumbles[pad];
        if (rumble.vibrating) {
            // With a duration of 0.5 and a start at 10.0, the first update later than 10.5 ends
            // the rumble.
            if (rumble.duration > 0.0f && g_App->timer->GetTimeInSeconds() - rumble.startTime > rumble.duration) {
                StopVibration(pad);
                // `rumble` refers to the entry just reset, and going on would switch the motor on
                // again.
                continue;
            }
            backEnd.SetVibrationLeft(pad, rumble.leftStrength);
            backEnd.SetVibrationRight(pad, rumble.rightStrength);
        }
        backEnd.UpdateVibrations(pad);
    }
}
