#pragma once

#include "disc/sample/stage/Sets.h"

namespace disc::stage {

/// The model and the texture of each of kDancers: a rabbit, a cat and a bear.
void AddDancers(Sets& sets);

}  // namespace disc::stage
