// The sample disc's stage and its opening movie.

#include "engine/objects/animation/GSkeletal.h"
#include "engine/objects/effects/GParticleSystem.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"
#include "tests/support/engine/TestScene.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace {

using namespace disc::catalogue;

void StartSolo(SampleGame& game, const Song& song)
{
    game.GoToMainMenu();
    game.Tap("Return");
    game.StartSong(song, {Difficulty::Easy});
}

// Looks the dancer up anew at each call. The dancer must be in the world by then, for the result
// is used without a check.
float TrunkHeight(const char* dancer)
{
    Matrix4 pose;
    const GFn_Skeletal figure(*g_pWorldRoot->GetObj(dancer));
    figure.GetSkeleton().GetBoneRest_M16(figure.GetSkeleton().GetBoneIndex("trunk"), pose);
    return pose.Position().y;
}

TEST(SampleStage, DancersDipOnTheBeatInEverySection)
{
    const Song& song = kSongs[2];
    SampleGame game;
    StartSolo(game, song);
    const double start = game.Now();
    const float standing = TrunkHeight("bo");

    // The last two bars of each section, where they have had longest to drift.
    for (const int bar : {3, 11, 15, 23, 33, 41}) {
        // Sums the depths as arrows that turn once a beat. A steady offset cancels out over whole
        // beats, and what is left points to where in the beat the dip is deepest: a quarter of a
        // beat late gives an angle of pi / 2, which at 0.5 s a beat is 0.125 s.
        std::complex<double> dip;
        for (double time = song.TimeOfBar(bar); time < song.TimeOfBar(bar + 2); time += 0.02) {
            game.PlayUntil(time);
            const double beats = (game.Now() - start - Song::kFirstBeat) / song.BeatLength();
            const double depth = standing - TrunkHeight("bo");
            dip += depth * std::polar(1.0, 2 * std::numbers::pi * beats);
        }
        // The angle of a sum near zero would mean nothing, so its length is checked as well. A
        // swing of amplitude a over n samples gives about n * a / 2.
        EXPECT_GT(std::abs(dip), 50) << bar;
        EXPECT_NEAR(std::arg(dip) / (2 * std::numbers::pi) * song.BeatLength(), 0, 0.05) << bar;
    }
}

TEST(SampleStage, AHitSendsUpSparksFromOneCorner)
{
    const auto busySystems = [] {
        int busy = 0;
        for (auto& pool : g_particleSys) {
            for (GParticleSystem& system : pool)
                busy += system.particles.GetCount() > 0;
        }
        return busy;
    };
    SampleGame game;
    game.drawn = true;
    StartSolo(game, kSongs[2]);
    // Goes on in steps of 0.02 s until the first points. The step that brings them ends the loop
    // before its sparks are counted.
    for (double time = 0; TestScene::Int("game", "score") == 0; game.PlayUntil(time += 0.02))
        ASSERT_EQ(busySystems(), 0);

    game.Wait(0.1);
    EXPECT_EQ(busySystems(), 1);
}

TEST(SampleOpening, TheMovieLeadsToTheTitleWhetherItEndsOrIsSkipped)
{
    const auto isNear = [](Color color, const auto& pixel) {
        return IsNearRgb(pixel, {color.r, color.g, color.b, 255}, 12);
    };
    // The movie is left to end, or skipped with either key. Its picture is taken at 5.6 s, before
    // a skip at 5.7 s, so it must look the same in all three runs.
    for (const std::string rest :
         {"9.8 shot title.png", "5.7 tap Return\n6.7 shot title.png", "5.7 tap Escape\n6.7 shot title.png"}) {
        const Playthrough run;
        const auto result = run.Play("3 tap Return\n5.6 shot movie.png\n" + rest);
        EXPECT_EQ(result.errors, "");

        // The first corner has landed, and the title has a note in its lower left one.
        EXPECT_TRUE(isNear(disc::palette::kCoral, LoadPng(run.folder.Path("movie.png")).At(122, 96))) << rest;
        EXPECT_TRUE(isNear(disc::palette::kMint, LoadPng(run.folder.Path("title.png")).At(84, 414))) << rest;
    }
}

}  // namespace
