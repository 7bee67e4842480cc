#pragma once

#include "disc/formats/StaticSceneWriter.h"
#include "disc/formats/geometry/CollisionWriter.h"
#include "disc/formats/scene/Scene.h"

/// Adds an object whose collision mesh becomes the world in its first update, unless it is not to be `active`.
disc::scene::Object& AddCollisionMesh(disc::scene::Scene& scene, const disc::CollisionWorld& world,
                                      std::string_view name = "world", bool active = true);

/// A slab whose top lies at y = 0, and reaches 400 units from the origin along x and z.
disc::CollisionWorld FlatFloor();

/// The scenes for a TestWorld that starts in "ARENA", whose objects are "World_ARENA". That has these rooms, and an
/// octree that reaches 500 units from the origin.
std::vector<disc::StaticScene> ArenaScenes(const std::vector<std::string>& rooms = {"OUTSIDE"});
