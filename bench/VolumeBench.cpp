// A crowd of volumes, each of which collides, detects piercers and is swept against the world.

#include "tests/support/engine/TestArena.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace disc::scene;

/// 200 of them stand in a grid, so many units apart, and shuffle back and forth. At 3 they share one octree leaf.
void UpdateMovingVolumes(benchmark::State& state)
{
    constexpr int kCount = 200;
    constexpr int kColumns = 15;
    const auto spacing = static_cast<float>(state.range(0));
    const auto nameOf = [](int index) { return "thing" + std::to_string(index); };

    Scene scene("World_Crowd");
    TestArena::AddWalls(scene);
    for (int i = 0; i < kCount; ++i) {
        Object& thing = scene.Add(nameOf(i)).At(3 + spacing * (i % kColumns), 3, -3 - spacing * (i / kColumns));
        TestArena::AddVolume(thing, GVolumeShape{1 + i % 3},
                             {{"vColl", true}, {"vRColl", true}, {"vZuziro", true}, {"vPircer", true}});
    }
    TestArena game(scene);
    std::vector<GAttribute*> driven;
    for (int i = 0; i < kCount; ++i)
        driven.push_back(game.Obj(nameOf(i)).GetAttribute("tx"));

    float step = 1.25f;
    for ([[maybe_unused]] auto _ : state) {
        for (GAttribute* x : driven)
            x->SetFloat(x->GetFloat() + step);
        step = -step;
        game.Step();
    }
}
BENCHMARK(UpdateMovingVolumes)->Arg(30)->Arg(10)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
