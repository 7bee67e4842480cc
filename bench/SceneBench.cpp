// What the player waits for between two scenes, apart from the disc drive.

#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "engine/core/loading/GLoadScene.h"
#include "tests/support/engine/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

using namespace disc;
using namespace disc::scene;

constexpr int kAssets = 32;

// The number wraps, so any count of props shares the 32 assets: prop 32 uses asset0 again.
std::string AssetName(int index)
{
    return "asset" + std::to_string(index % kAssets);
}

/// 8 MB of textures, and as many models.
void WriteAssets(const DiscFolder& disc, const std::string& name)
{
    std::vector<EncodedTexture> textures;
    std::vector<Model> models;
    for (int index = 0; index < kAssets; ++index) {
        textures.push_back(EncodeTexture(AssetName(index), Image(256, 256, Color::White)));
        // Each model names the texture of the same index, so the geometry file needs the texture
        // file written beside it.
        models.push_back({AssetName(index), {{Mesh::Sphere(1), AssetName(index)}}});
    }
    disc.Write("textures/" + name + ".tex", WriteTextureSet(textures));
    disc.Write("geos/" + name + ".gse", WriteGeoSet(models));
}

/// Two scenes that share nothing. Each has a full octree, and so many placements and scripted meshes.
void ChangeScene(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<StaticScene> scenes = {{"GLOBAL"}, {"Empty"}};
    std::vector<Scene> scripts;
    for (const std::string name : {"A", "B"}) {
        const BBox bounds({-900, -900, -900}, {900, 900, 900});
        // The scene names its own texture and geometry files, which WriteAssets writes under the
        // same name. The placements are left at their defaults, as only their number matters here.
        scenes.push_back({name, {name}, {name}, {}, bounds, {{"hall", std::vector<Placement>(count)}}});
        Scene& script = scripts.emplace_back(GWorldScriptOf(name));
        for (int index = 0; index < count; ++index) {
            Object& prop = script.Add("prop" + std::to_string(index)).At(0, 0, 0);
            // Every prop carries a script that keeps turning it, so a change of scene also has to
            // set up and remove the scripts.
            prop.With("Mesh", {{"mesh0", AssetName(index)}}).On("always", {AddPerSecond(My("ry"), 10.0f)});
        }
    }
    TestWorld world(scenes, scripts);
    // The files go to the world's own disc folder, so they can be written only once the world
    // exists, and must be there before the first change.
    WriteAssets(world.data, "A");
    WriteAssets(world.data, "B");

    int changes = 0;
    // Odd changes go to A and even ones to B, so no iteration asks for the scene it is already in.
    for ([[maybe_unused]] auto _ : state)
        world.Change(++changes % 2 ? "A" : "B");
}
BENCHMARK(ChangeScene)->Arg(300)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
