#pragma once

#include "disc/formats/DiscFolder.h"

namespace disc {

/// One texture set for each language: the splash picture, and the four frames of a spinning record.
void WriteLoadScreens(const DiscFolder& disc);

}  // namespace disc
