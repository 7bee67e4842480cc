/*
 * Prepares a disc with one arena and starts the engine in it. AddVolume and AddWalls describe
 * objects in a scene that is still to be loaded, while Where and Move work on objects that already
 * are.
 */
#include "tests/support/engine/TestArena.h"

#include "app/FirstScenes.h"
#include "engine/core/transform/GTransform.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestWorld.h"

using disc::scene::Object;

TestArena::TestArena()
{
    const std::vector<::disc::StaticScene> scenes = ArenaScenes();
    WriteWorld(data, scenes, {});
    // The arena lists this set among its geometry, so its files have to be there before the first
    // scenes load.
    WriteAssetSets(data, scenes.back().geoSets.at(0));
    LoadFirstScenes();
}

Object& TestArena::AddVolume(Object& thing, GVolumeShape shape, const Properties& flags)
{
    // The scale evens out the shapes' own sizes: a box is doubled along each axis, a sphere stays
    // as it is, and other shapes are doubled in height only.
    const float width = shape == GVolumeShape::Box ? 2.0f : 1.0f;
    const float height = shape == GVolumeShape::Sphere ? 1.0f : 2.0f;
    return thing.Add(thing.Name() + "Volume")
        .With("Transform", {{"sx", width}, {"sy", height}, {"sz", width}})
        .With("Volume", {{"vType", shape}})
        .Set(flags);
}

void TestArena::AddWalls(::disc::scene::Scene& scene)
{
    ::disc::CollisionWorld world = FlatFloor();
    // The second wall stops at z = 50, where the first begins, so they close the corner without
    // overlapping.
    world.AddBox({-55, 0, 50}, {50, 100, 55}).AddBox({-55, 0, -50}, {-50, 100, 50}, {}, 2);
    AddCollisionMesh(scene, world, "walls");
}

Vector3 TestArena::Where(std::string_view object)
{
    return GFn_Transform(Obj(object)).GetWorldPos();
}

void TestArena::Move(std::string_view object, const Vector3& position)
{
    Obj(object).SetAttrib("tx", position.x);
    Obj(object).SetAttrib("ty", position.y);
    Obj(object).SetAttrib("tz", position.z);
    Step();
}
