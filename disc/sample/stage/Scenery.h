#pragma once

#include "disc/sample/Catalogue.h"
#include "disc/sample/stage/Sets.h"

namespace disc::stage {

/// The fittings, the bulbs and the particles' textures.
void AddCommonScenery(Sets& sets);

/// A song's floor, surroundings and traveller.
Sets MakeScenery(const catalogue::Song& song);

}  // namespace disc::stage
