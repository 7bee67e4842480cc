/*
 * Builds the least geometry that a test world needs: a collision mesh object, a flat slab, and two
 * static scenes of which only the second has rooms.
 */
#include "tests/support/engine/TestRooms.h"

disc::scene::Object& AddCollisionMesh(disc::scene::Scene& scene, const disc::CollisionWorld& world,
                                      std::string_view name, bool active)
{
    return scene.Add(name).With("CollisionMesh", {{"cmAct", active}}).CustomBlock("CollisionMesh", world.Write());
}

disc::CollisionWorld FlatFloor()
{
    return disc::CollisionWorld().AddBox({-400, -50, -400}, {400, 0, 400});
}

std::vector<disc::StaticScene> ArenaScenes(const std::vector<std::string>& rooms)
{
    disc::StaticScene arena{.name = "ARENA", .geoSets = {"props"}, .bounds = {{-500, -500, -500}, {500, 500, 500}}};
    for (const std::string& room : rooms)
        arena.rooms.push_back({room});
    // An empty `rooms` throws here, so a caller has to name at least one.
    arena.rooms.at(0).placements.emplace_back();  // A scene without one has no octree.
    // The arena has to be second, because WriteWorld starts in the scene at index 1.
    return {{.name = "GLOBAL"}, arena};
}
