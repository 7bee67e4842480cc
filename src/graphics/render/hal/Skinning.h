#pragma once

#include "platform/util/math/Matrix4.h"

#include <span>

struct GeoMesh;

/// Poses a mesh into its deformed vertices.
///
/// A position is the weighted sum over the vertex's bones, with the weights as they are; a single bone's weight is
/// ignored. A normal follows the first bone alone. A vertex that names a bone which is not there stays where it was.
void DeformMesh(GeoMesh& mesh, std::span<const Matrix4> bones);
