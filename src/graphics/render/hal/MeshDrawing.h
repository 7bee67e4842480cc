#pragma once

#include <cstdint>

class HALRender;
class SubGeo;

/// Which of a mesh's two vertex arrays gives the positions and normals.
enum class Pose { Rest, Deformed };

/// Sends a part's triangle strip to the hardware, with the part's first texture if the format has coordinates for one.
using DrawFunction = void (*)(HALRender& render, const SubGeo& part);

DrawFunction DrawFunctionFor(uint32_t vertexFormat, Pose pose);
