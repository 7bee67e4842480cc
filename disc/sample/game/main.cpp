// The section of the sample disc that holds the game itself: its scenes, their scripts, pictures and texts.

#include "disc/formats/DiscFolder.h"
#include "disc/sample/game/Game.h"

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, [](const disc::DiscFolder& disc) { disc::game::Game().Write(disc); });
}
