#pragma once

#include "disc/formats/DiscFolder.h"

namespace disc {

/// The Home menu's pictures for each language, its sounds, and the sign that it may not be opened.
void WriteHomeMenuFiles(const DiscFolder& disc);

}  // namespace disc
