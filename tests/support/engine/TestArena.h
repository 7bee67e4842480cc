#pragma once

#include "engine/objects/physical/GVolume.h"
#include "tests/support/engine/TestGame.h"

/// A TestGame in whose scenes volumes find each other: it has an octree of 256 leaves, out to 500 from the origin.
class TestArena : public TestGame {
    using Object = ::disc::scene::Object;
    using Properties = ::disc::scene::Properties;

public:
    TestArena();
    explicit TestArena(const ::disc::scene::Scene& scene) : TestArena() { Load(scene); }

    /// Gives a placed object a child, "<name>Volume", and returns that. Each shape reaches 1 along each axis.
    static Object& AddVolume(Object& thing, GVolumeShape shape, const Properties& flags);

    /// Adds the collision mesh "walls": a floor at y = 0, a wall at z = 50, and one of face kind 2 at x = -50.
    static void AddWalls(::disc::scene::Scene& scene);

    static Vector3 Where(std::string_view object);

    /// Sets "tx", "ty" and "tz", and runs a frame.
    void Move(std::string_view object, const Vector3& position);
};
