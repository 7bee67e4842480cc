// The section of the sample disc that holds the stage behind the songs: its dancers, their dance, and the scenery.

#include "disc/formats/DiscFolder.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/stage/Choreography.h"
#include "disc/sample/stage/Figures.h"
#include "disc/sample/stage/Plan.h"
#include "disc/sample/stage/Scenery.h"

namespace disc::stage {
namespace {

void Write(const DiscFolder& disc, const std::string& name, const Sets& sets)
{
    disc.Write("textures/" + name + ".tex", WriteTextureSet(sets.textures));
    disc.Write("geos/" + name + ".gse", WriteGeoSet(sets.models));
}

void Generate(const DiscFolder& disc)
{
    Sets common;
    AddDancers(common);
    AddCommonScenery(common);
    Write(disc, kCommonSets, common);

    for (const catalogue::Song& song : catalogue::kSongs)
        Write(disc, song.name, MakeScenery(song));
    for (size_t dancer = 0; dancer < std::size(kDancers); ++dancer)
        disc.Write(std::string("anims/") + kDancers[dancer].name + ".bin", WriteAnimationSet(Choreograph(dancer)));
}

}  // namespace
}  // namespace disc::stage

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, disc::stage::Generate);
}
