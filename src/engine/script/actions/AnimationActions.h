#pragma once

#include "engine/objects/animation/GSkeletal.h"

class GActionCall;

/// What five parameters from `first` on ask of an animation: seconds of crossfade, layer, 1 to loop, and, if they are
/// given, the bone to confine it to and the fraction of it to fade out over.
GAnimOptions ReadAnimOptions(const GActionCall& call, int32_t first);
