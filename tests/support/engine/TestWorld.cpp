/*
 * Writes a small but whole disc, from the scene table to the assets, and starts the engine's
 * scenes from it. All the writing has to be done before LoadFirstScenes. The two free functions
 * need only a disc, so other fixtures can fill theirs in the same way.
 */
#include "tests/support/engine/TestWorld.h"

#include "app/FirstScenes.h"
#include "disc/formats/StringFileWriter.h"
#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "engine/core/loading/GLoadScene.h"

using disc::scene::Scene;

TestWorld::TestWorld(const std::vector<::disc::StaticScene>& scenes, const std::vector<Scene>& scripts,
                     host::Settings settings)
    : TestScene(std::move(settings))
{
    WriteWorld(data, scenes, scripts);
    for (const ::disc::StaticScene& scene : scenes) {
        for (const std::string& set : scene.geoSets)
            WriteAssetSets(data, set);
    }
    LoadFirstScenes();
}

void TestWorld::Change(std::string_view scene)
{
    GChangeScene(scene);
    Step();
}

void WriteWorld(const disc::DiscFolder& disc, const std::vector<disc::StaticScene>& scenes,
                const std::vector<Scene>& scripts)
{
    const auto write = [&disc](const Scene& script) { disc.Write(script.Path(), script.Bytes()); };

    // With fewer than two scenes there is no start scene, and at(1) throws.
    WriteScenes(disc, scenes, scenes.at(1).name);
    disc.Write("strings/English.str", disc::WriteStringFile({{"nook", {}}}));
    write(Scene(Scene::kGlobalName));
    // Each scene first gets an empty script. Those passed in are written afterwards, so one with
    // the same path takes the empty one's place.
    for (const disc::StaticScene& scene : scenes)
        write(Scene(GWorldScriptOf(scene.name)));
    for (const Scene& script : scripts)
        write(script);
}

void WriteAssetSets(const disc::DiscFolder& disc, const std::string& name)
{
    using namespace disc;
    disc.Write("textures/" + name + ".tex", WriteTextureSet({EncodeTexture(name, Image(8, 8, Color::White))}));
    // The mesh names its texture by the same `name`, so the two sets belong together.
    disc.Write("geos/" + name + ".gse", WriteGeoSet({{name, {{Mesh::Box({1, 1, 1}), name}}}}));
}
