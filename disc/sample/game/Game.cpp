/*
 * Builds the whole game in memory, then writes it out. The constructor describes each screen
 * against the shared global scene and assets, so Write, which is const, finds everything complete.
 */
#include "disc/sample/game/Game.h"

#include "disc/formats/DiscFolder.h"
#include "disc/sample/game/Opening.h"
#include "disc/sample/game/menus/Menus.h"
#include "disc/sample/game/song/SongScene.h"

namespace disc::game {

Game::Game() : global(MakeGlobalScene())
{
    // A list never moves its elements, so a reference to a screen stays good while more are added.
    DescribeOpening(screens.emplace_back(kOpeningScene, Shape::Standard, global, assets));
    for (const Shape shape : {Shape::Standard, Shape::Wide}) {
        DescribeMenus(screens.emplace_back(kMenuScene, shape, global, assets));
        for (const catalogue::Song& song : catalogue::kSongs) {
            for (const bool duet : {false, true})
                DescribeSong(screens.emplace_back(SongSceneName(song, duet), shape, global, assets), song, duet);
        }
    }
}

void Game::Write(const DiscFolder& disc) const
{
    assets.Write(disc);
    disc.Write(global.Path(), global.Bytes());

    // The global scene heads the table, followed by one row for each screen in the order of
    // construction.
    std::vector<StaticScene> table{
        {.name = "GLOBAL", .textureSets = {Assets::kTextureSet}, .fonts = {Assets::kMediumFont}}};
    for (const Screen& screen : screens) {
        table.push_back(screen.statics);
        disc.Write(screen.scene.Path(), screen.scene.Bytes());
    }
    WriteScenes(disc, table, kOpeningScene);
}

}  // namespace disc::game
