#pragma once

#include "disc/formats/audio/AudioWriter.h"

namespace disc {

/// Every effect that the catalogue names.
SoundBank RecordEffects();

}  // namespace disc
