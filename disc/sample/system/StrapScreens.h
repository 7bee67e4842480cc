#pragma once

#include "disc/formats/DiscFolder.h"

namespace disc {

/// The two pictures that open the game, for each language and both shapes of screen: the wrist strap, and the keys.
void WriteStrapScreens(const DiscFolder& disc);

}  // namespace disc
