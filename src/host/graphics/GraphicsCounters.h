#pragma once

#include <cstdint>

namespace host {

/// The costly things that the host has asked of the driver since GXInit.
struct GraphicsCounters {
    uint32_t drawCalls = 0;
    uint32_t programsCompiled = 0;
    uint32_t texturesUploaded = 0;
};

inline GraphicsCounters g_graphicsCounters;

}  // namespace host
