#pragma once

#include "disc/formats/scene/Scene.h"

// The makings of a "World_small" for the small disc.
namespace fuzz {

/// What other objects need around them: "camera", "floor", "path", "sparks", "sparks2D", "ball", which has a volume,
/// "figure", which walks, and "census", whose "spawned" is 0. Also the sequence "motion" and the script "shared".
disc::scene::Scene Surroundings(const disc::scene::Code& shared = {});

/// Gives an object a set of that type, with the transform, the values and the block that keep it busy.
disc::scene::Object& Equip(disc::scene::Object& object, std::string_view type);

/// Adds such an object, with the children and the other sets that its type works with. A rhythm game is always the
/// scene's own child "game", and starts its song.
disc::scene::Object& AddWorking(disc::scene::Scene& scene, disc::scene::Object& parent, std::string_view type,
                                std::string_view name);

}  // namespace fuzz
