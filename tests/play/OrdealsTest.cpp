// A taste of each of the ordeals that tests/soak has at full length, and what they have found.

#include "tests/play/Ordeals.h"

#include "tests/play/Allocations.h"
#include "tests/play/IdleDriver.h"
#include "tests/play/SampleGame.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::catalogue;

TEST(Ordeals, RandomPlayLeavesAWayBackAndNoLeak)
{
    PlayAtRandom(0, 180);
}

TEST(Ordeals, ADamagedFileIsNamed)
{
    PlayWithDamagedFile("DATA_WII/TEXTURES/GAME.TEX", Damage::Halved);
    PlayWithDamagedFile("DATA_WII/FONTS/MAINFONT.FNT", Damage::Missing);
    PlayWithDamagedFile("DATA_WII/SCRIPTS/G_START.BLO", Damage::Scrambled);
}

TEST(Ordeals, ADamagedSceneIsNamedAndWhatItLacksIsNot)
{
    // Without their texture sets, the objects of the scripts look for the textures' own files, which no disc has.
    PlayWithDamagedFile("DATA_WII/SCENES/GLOBAL.SCN", Damage::Zeroed);
    PlayWithDamagedFile("DATA_WII/SCENES/GLOBAL.SCN", Damage::Swapped);
    PlayWithDamagedFile("DATA_WII/SCENES/GLOBAL.SCN", Damage::Missing);
    PlayWithDamagedFile("DATA_WII/SCENES/SOLO_TRAM.SCN", Damage::Zeroed);
    PlayWithDamagedFile("DATA_WII/SCENES/SOLO_KITES.SCN", Damage::Zeroed);
    PlayWithDamagedFile("DATA_WII/SCRIPTS/WORLD_MENUS.BLO", Damage::Swapped);
    PlayWithDamagedFile("DATA_WII/TEXTURES/STAGE.TEX", Damage::Missing);
}

TEST(Ordeals, AKilledSaveLeavesTheOldOneOrTheNew)
{
    KillAcrossASave(4);
}

TEST(SteadyFrames, NeverCallTheGeneralAllocator)
{
    const IdleDriver driver;
    SampleGame game;
    const Song& song = kSongs.back();

    // The first time through, the host meets each texture and each drawing state.
    uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        game.EnterSong(song, {Difficulty::Hard, Difficulty::Hard});
        game.PlayUntil(2);
        allocations = 0;
        for (const double end = game.Now() + song.TimeOfBar(song.lastBar) - 2; game.Now() < end;) {
            game.HitDueNotes();
            const uint64_t before = CountAllocations();
            game.Frame();
            allocations += CountAllocations() - before;
        }
        ASSERT_TRUE(game.IsInSong());
    }
    EXPECT_GT(CountAllocations(), 0u) << "nothing is being counted";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
