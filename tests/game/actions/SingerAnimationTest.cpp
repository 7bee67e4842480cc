/*
 * Gives two singers the same set of moves and checks which of them a random change picks for each
 * kind, and that the kind is remembered per singer. The calls build on each other, so their order
 * matters.
 */
#include "tests/support/engine/TestFigure.h"
#include "tests/support/engine/TestGame.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace disc::scene;
using testing::ElementsAre;

TEST(SingerAnimation, PicksAmongTheKindsMovesAndRemembersTheKindForEachSinger)
{
    enum Kind { kPlay, kSing, kSolo, kUnknown = 5 };

    TestGame game;
    Scene global("G_Start");
    const Object& stats = global.Add("stats").With("Rhythmstat_BOP");
    global.Add("bare").With("Skeletal");
    for (const std::string singer : {"kesta", "drel"}) {
        disc::Rig rig = figure::MakeRig();
        // "singing" contains the word but is never picked for it: the word has to stand alone
        // between underscores or at an end of the name.
        rig.animations = {{singer + "_idle"}, {"a_play"}, {"a_sing"}, {"sing_b"}, {"singing"}, {"a_solo"}};
        figure::WriteLibrary(game, singer, rig);
        global.Add(singer).With("Skeletal", {{"animlib", singer}});
    }
    game.Load(global);

    const auto change = [&](const char* singer, int kind, int reuse, const Value& board) {
        return game.Run(global,
                        Do("RANDOM_CHANGE_OBJ_ANIM", ObjectNamed(singer), 0.0f, 1, 1, "", 0.0f, kind, board, reuse));
    };
    const auto picks = [&](const char* singer, int kind, int reuse) {
        std::set<std::string> names;
        const GFn_Skeletal skeletal = figure::Skeletal(singer);
        // With two equally likely moves, twelve picks miss one of them about once in 2048 runs.
        for (int i = 0; i < 12; ++i) {
            EXPECT_TRUE(change(singer, kind, reuse, stats));
            names.insert(skeletal.GetAnimName(skeletal.Data().layerStates[1].current.index));
        }
        return names;
    };

    EXPECT_THAT(picks("kesta", kSing, 0), ElementsAre("a_sing", "sing_b"));
    // With reuse set, the kind passed in is ignored for the remembered one. This singer has none
    // yet and falls back to playing, whatever the other singer did.
    EXPECT_THAT(picks("drel", kSolo, 1), ElementsAre("a_play"));
    EXPECT_THAT(picks("drel", kSolo, 0), ElementsAre("a_solo"));
    // An unknown kind leaves the remembered one in force.
    EXPECT_THAT(picks("drel", kUnknown, 0), ElementsAre("a_solo"));
    EXPECT_THAT(picks("kesta", kPlay, 1), ElementsAre("a_sing", "sing_b"));
    EXPECT_TRUE(change("bare", kPlay, 0, stats));
    EXPECT_FALSE(change("drel", kPlay, 0, kNobody));
}

}  // namespace
