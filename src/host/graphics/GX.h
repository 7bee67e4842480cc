#pragma once

// The console's graphics library: the whole of it, for the back ends.
//
// Conventions
// - Byte order. Vertex arrays and written values are native: plain floats and integers, a colour being the bytes red,
//   green, blue, alpha. Texels and palettes stay as the disc stores them: tiled and big-endian. There are no display
//   lists.
// - Matrices are rows of four floats that multiply column vectors. The eye looks along -z, and a projection leaves z
//   between -w (near) and 0 (far).
// - The frame buffer is addressed in the console's pixels from the top left, whatever the window's size.
// - A front face is wound clockwise on the screen. Opaque meshes cull their front faces, so a model's triangles are
//   wound counter-clockwise as seen from outside.

#include "host/graphics/GXCommands.h"
#include "host/graphics/GXGeometry.h"
#include "host/graphics/GXLighting.h"
#include "host/graphics/GXPixels.h"
#include "host/graphics/GXStages.h"
#include "host/graphics/GXTexture.h"
