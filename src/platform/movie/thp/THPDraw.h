#pragma once

#include "host/movie/THP.h"
#include "host/video/RenderModes.h"

/// Where a picture goes, in pixels of the frame buffer. It may reach beyond the edges.
struct THPRect {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

/// Draws the planes of a picture of that size in colour, and puts the pipeline back to one plain texture stage.
void THPDrawPicture(const GXRenderModeObj& mode, const THPPlanes& planes, uint32_t width, uint32_t height,
                    const THPRect& rect);
