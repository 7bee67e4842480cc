#pragma once

#include "disc/formats/AudioWriter.h"

namespace disc {

/// Every effect that the catalogue names.
SoundBank RecordEffects();

}  // namespace disc
