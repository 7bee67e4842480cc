// Posing and skinning, as for the three performers of a song.

#include "engine/objects/view/GMesh.h"
#include "graphics/geometry/Geo.h"
#include "graphics/render/hal/Skinning.h"
#include "tests/support/engine/TestFigure.h"
#include "tests/support/engine/TestStage.h"

#include <benchmark/benchmark.h>

namespace {

// The skin built below spans rows 0 to 49, so its bones run from 0 to 49 / 2 + 1 = 25. A chain
// shorter than 26 bones would leave vertices bound to bones that do not exist.
constexpr int kBones = 30;
constexpr int kFrames = 60;

/// A chain whose every bone has a key of each kind in every frame.
disc::Rig Chain()
{
    disc::Rig rig;
    rig.animations = {{"sway", kFrames, {}}, {"nod", kFrames, {}}};
    for (int bone = 0; bone < kBones; ++bone) {
        // Each bone hangs from the one before it, and bone 0 gets the parent -1, which makes it
        // the root.
        rig.AddBone(std::to_string(bone), bone - 1, {0, static_cast<float>(bone), 0});
        for (disc::Animation& animation : rig.animations) {
            // The end frame is included, so a track holds 61 keys, from 0 to 60, and playback has
            // a key at both ends of the clip.
            for (int frame = 0; frame <= kFrames; ++frame) {
                animation.tracks[bone].positions[frame] = {0.01f * static_cast<float>(frame), 0, 0};
                animation.tracks[bone].rotations[frame] = disc::Turned({1, 2, 3}, static_cast<float>(5 * frame));
            }
        }
    }
    return rig;
}

/// Three figures of 2,000 vertices, each on two bones, with so many layers playing.
void AnimateAndSkinThreeFigures(benchmark::State& state)
{
    TestStage stage;
    figure::WriteLibrary(stage, "figure", Chain());
    const disc::Mesh skin = disc::Mesh::Grid(39, 49, [](int column, int row) {
        const auto bone = static_cast<uint8_t>(row / 2);
        return disc::Vertex{.position = {static_cast<float>(column), static_cast<float>(row), 0},
                            .bones = {{bone, 0.5f}, {static_cast<uint8_t>(bone + 1), 0.5f}}};
    });
    stage.LoadModels({{"skin", {{skin}}}}, {});

    const char* const names[] = {"left", "middle", "right"};
    disc::scene::Scene scene("World_Bench");
    for (const char* name : names)
        figure::Add(scene, name).With("Mesh", {{"mesh0", "skin"}});
    stage.Load(scene);
    for (const char* name : names) {
        // Counting starts at 1, so an argument of 1 adds no layer and an argument of 3 adds layers
        // 1 and 2.
        for (int32_t layer = 1; layer < state.range(0); ++layer)
            figure::Skeletal(name).ChangeAnim("nod", {.layer = layer, .flags = kAnimLoop});
    }

    // One figure's mesh serves for all three, since they are made from the same skin; only the
    // bone matrices differ.
    GeoMesh& mesh = GFn_Mesh(stage.Obj("left")).Data().subMeshes[0].mesh.GetGeo()->GetSubGeoAtIndex(0)->GetMesh();
    for ([[maybe_unused]] auto _ : state) {
        // The step comes before skinning, so that DeformMesh works with the matrices as this frame
        // left them.
        stage.Step();
        for (const char* name : names)
            DeformMesh(mesh, figure::Skeletal(name).GetSkeleton().GetSkinMatrices());
    }
    // This is the size of one mesh, while an iteration skins three times as many vertices.
    state.counters["vertices"] = static_cast<double>(mesh.skin.size());
}
BENCHMARK(AnimateAndSkinThreeFigures)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
