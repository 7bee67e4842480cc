#pragma once

#include "disc/formats/geometry/AnimationSetWriter.h"

namespace disc::stage {

/// The skeleton and all the routines of one of kDancers.
Rig Choreograph(size_t dancer);

}  // namespace disc::stage
