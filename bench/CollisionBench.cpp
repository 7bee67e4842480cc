// How the cost of a query grows with the world.

#include "disc/formats/geometry/Mesh.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

/// Slanting rays that come down on the same hills, which are cut into so many cells a side, of two faces each.
void RayOntoHills(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    disc::CollisionWorld hills;
    hills.Add(disc::Mesh::Grid(cells, cells, [cells](int column, int row) {
        const float x = 400.0f * column / cells - 200;
        const float z = 400.0f * row / cells - 200;
        return disc::Vertex{.position = {x, 12 * std::sin(x / 23) * std::cos(z / 31), z}, .bones = {}};
    }));
    disc::scene::Scene scene("World_Hills");
    AddCollisionMesh(scene, hills);
    TestScene game(scene);
    game.Step();

    std::mt19937 random(1);
    std::uniform_real_distribution<float> across(-100, 100);
    std::vector<Ray> rays(4096);
    for (Ray& ray : rays)
        ray = Ray::From({across(random), 40, across(random)}, Vector3{across(random), -70, across(random)}.Normalized(),
                        200);

    size_t next = 0;
    for ([[maybe_unused]] auto _ : state) {
        Vector plane;
        ICOL_FACE_INFO face;
        benchmark::DoNotOptimize(
            IMidLayer::connectToCollisionMan().RayCollided(rays[next++ % rays.size()], plane, &face));
    }
    state.counters["faces"] = static_cast<double>(hills.Triangles().size());
}
BENCHMARK(RayOntoHills)->Arg(16)->Arg(64);

}  // namespace
