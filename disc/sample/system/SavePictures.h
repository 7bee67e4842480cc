#pragma once

#include "disc/formats/DiscFolder.h"

namespace disc {

/// The frame and cursor of the popups, and the banner and icons of the saves.
void WriteSavePictures(const DiscFolder& disc);

}  // namespace disc
