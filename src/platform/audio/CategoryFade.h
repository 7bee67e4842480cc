#pragma once

#include "platform/audio/AudioName.h"

enum class FadeKind { Finished, Out, In };

/// A fade of one category's volume.
struct _CategoryFade {
    AudioName category;
    double startTime = 0.0;  ///< The timer's reading, in seconds.
    double duration = 0.0;
    float offset = 0.0f;  ///< The volume at the start, less the target.
    float target = 0.0f;
    FadeKind kind = FadeKind::Finished;
};
