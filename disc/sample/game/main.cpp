// The section of the sample disc that holds the game itself: its scenes, their scripts and their texts.

#include "disc/formats/DiscFolder.h"
#include "disc/formats/GeoSetWriter.h"
#include "disc/formats/StaticSceneWriter.h"
#include "disc/formats/StringFileWriter.h"
#include "disc/formats/TextureSetWriter.h"
#include "disc/formats/scene/Scene.h"
#include "disc/sample/art/GameFont.h"
#include "disc/sample/art/Palette.h"

namespace disc {
namespace {

using namespace scene;

constexpr int kButtonA = 0;

std::string PadName(size_t lane)
{
    return "pad" + std::to_string(lane);
}

/// A drum pad in each lane's colour.
void WritePads(const DiscFolder& disc)
{
    const Mesh shape = Mesh::Lathe({{0, 0.6f}, {2.6f, 0.6f}, {3, 0.2f}, {3, -0.6f}, {3, -0.6f}, {0, -0.6f}}, 48);
    std::vector<EncodedTexture> textures;
    std::vector<Model> models;
    for (const Color color : palette::kLanes) {
        const std::string name = PadName(models.size());
        textures.push_back(EncodeTexture(name, Image(8, 8, color)));
        models.push_back({name, {{shape, name}}});
    }
    disc.Write("textures/pads.tex", WriteTextureSet(textures));
    disc.Write("geos/pads.gse", WriteGeoSet(models));
}

/// The start-up checks forbid the Home menu, and hold the game until they are over.
Scene MakeGlobal()
{
    Scene global(Scene::kGlobalName);
    global.Add("system").On("onLoad", {After(0.1f, {Do("WII_ENABLE_HOME_MENU", 1), Do("PAD_ENABLE_DISCONNECT", 1)})});
    return global;
}

/// The four pads tumble in their corners until A is pressed.
Scene MakeShow(const std::string& name, Color background, const std::string& next)
{
    Scene show("World_" + name);
    show.Add("director")
        .On("onLoad", {Do("SET_BACKGROUND_COLOR", +background.r, +background.g, +background.b, 255)})
        .On("always", {If(Ask("IF_BUTTON_PRESSED", kButtonA), {Do("CHANGE_SCENE", next)})});
    show.Add("camera").At(0, 0, 32).With("Camera", {{"cFov", 45.0f}});
    show.Add("lamp").At(0, 0, 20).With("Light");
    for (size_t lane = 0; lane < std::size(palette::kLanes); ++lane) {
        show.Add(PadName(lane))
            .At(lane % 2 ? 6.0f : -6.0f, lane < 2 ? 5.0f : -5.0f, 0)
            .With("Mesh", {{"mesh0", PadName(lane)}, {"meshMt", 1}, {"meshLt", 1}})
            .On("always", {AddPerSecond(My("rx"), 40.0f + 10.0f * lane)});
    }
    return show;
}

void Generate(const DiscFolder& disc)
{
    disc.Write("fonts/Default.fnt", WriteFont(MakeGameFont(Weight::Medium)));
    for (const std::string language : kStringFileLanguages)
        disc.Write("strings/" + language + ".str", WriteStringFile({{"nook", {{"title", "Cornerbeat"}}}}));
    WritePads(disc);

    WriteScenes(disc,
                {{.name = "GLOBAL", .fonts = {"Default"}},
                 {.name = "Title", .textureSets = {"pads"}, .geoSets = {"pads"}},
                 {.name = "Stage", .textureSets = {"pads"}, .geoSets = {"pads"}}},
                "Title");
    for (const Scene& scene :
         {MakeGlobal(), MakeShow("Title", palette::kNight, "Stage"), MakeShow("Stage", palette::kDusk, "Title")})
        disc.Write(scene.Path(), scene.Bytes());
}

}  // namespace
}  // namespace disc

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, disc::Generate);
}
