#pragma once

#include "engine/core/SEngineTime.h"

/// The engine's clock for a frame that starts at the timer's reading `time`, given the clock of the frame before.
constexpr SEngineTime AdvanceEngineTime(const SEngineTime& last, double time)
{
    if (time < last.seconds)
        return {time < 0.0 ? 0.0 : time, last.resetCount + 1};
    return {time, last.resetCount};
}

/// A step that cannot be one frame's, such as the one after a long load, counts as an ordinary frame.
constexpr float ClampFrameStep(float dt)
{
    constexpr float kLongestStep = 1.0f;
    constexpr float kOrdinaryStep = 0.016666669f;
    return dt >= 0.0f && dt <= kLongestStep ? dt : kOrdinaryStep;
}
