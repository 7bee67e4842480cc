// The section of the sample disc that the platform itself asks for, before any scene.

#include "disc/sample/art/GameFont.h"
#include "disc/sample/system/HomeMenuFiles.h"
#include "disc/sample/system/LoadScreens.h"
#include "disc/sample/system/SavePictures.h"
#include "disc/sample/system/StrapScreens.h"

namespace disc {
namespace {

void Generate(const DiscFolder& disc)
{
    disc.Write("fonts/mainfont.fnt", WriteFont(MakeGameFont(Weight::Bold)));
    WriteLoadScreens(disc);
    WriteStrapScreens(disc);
    WriteHomeMenuFiles(disc);
    WriteSavePictures(disc);
}

}  // namespace
}  // namespace disc

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, disc::Generate);
}
