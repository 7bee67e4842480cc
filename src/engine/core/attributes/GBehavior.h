#pragma once

#include "engine/core/EngineName.h"

class GScript;

/// A named hook of an object, to which a scene file or a script may bind a script.
struct GBehavior {
    char name[kMemberNameLength + 1] = {};
    GScript* script = nullptr;
};
