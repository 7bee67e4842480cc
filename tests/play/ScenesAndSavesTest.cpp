#include "tests/support/Playthrough.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace disc::scene;

/// Plays a copy of the sample disc, whose game a test replaces.
struct OwnGame : testing::Test {
    OwnGame()
    {
        std::filesystem::copy(SampleDiscFolder(), game.folder.Path("disc"), std::filesystem::copy_options::recursive);
        game.arguments = {"-path", game.folder.Path("disc")};
    }

    /// Presses A twice a second, and answers what was reported. The last picture is "end.png".
    std::string PressAUntil(int seconds) const
    {
        std::string script;
        for (int half = 6; half < 2 * seconds; ++half)
            script += std::to_string(half / 2.0) + " tap Return\n";
        script += std::to_string(seconds) + " shot end.png\n" + std::to_string(seconds + 0.2) + " power\n";
        const Playthrough::Result result = game.Play(script);
        EXPECT_EQ(result.status, 0);
        return result.errors;
    }

    Playthrough game;
    const disc::DiscFolder disc{game.folder.Path("disc")};
};

TEST_F(OwnGame, ASecondRunReadsBackWhatTheFirstSaved)
{
    const auto write = [this](const auto& addScript) {
        Scene global("G_Start");
        global.Add("options").Var("volume", 0);
        global.Add("progress").Var("level", 0);
        addScript(global);
        WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {global});
    };

    write([](Scene& global) {
        global.On("onLoad",
                  {Timeline({
                      At(0.1f, {Set(Of("progress", "level"), 7), Do("IO_SAVE_CHECKPOINT")}),
                      At(0.2f, {Set(Of("options", "volume"), 5), Do("IO_SAVE_SETTINGS", ObjectNamed("options"))}),
                      At(5.0f, {Do("IO_SAVE_BUFFER")}),
                  })});
    });
    EXPECT_EQ(PressAUntil(16), "");

    write([](Scene& global) {
        global.On("onLoad", {After(0.1f, {Do("IO_LOAD_GAME")})});
        global.On("always", {
                                If(Of("progress", "level") == 7, {Once({Do("IO_LOAD_SETTINGS", kNobody, 1)})}),
                                If(Of("options", "volume") == 5, {Once({Do("IO_LOAD_BUFFER", 1)})}),
                                If(Ask("IS_CALLBACK_TYPE", 1), {Do("SET_BACKGROUND_COLOR", 0, 200, 0, 255)}),
                            });
    });
    EXPECT_EQ(PressAUntil(17), "");
    EXPECT_TRUE(IsNearRgb(LoadPng(game.folder.Path("end.png")).At(320, 200), {0, 200, 0, 255}));
}

TEST_F(OwnGame, RunsOnWithoutItsSceneTableAndTexts)
{
    WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {});
    disc.Write("scenes/SceneDB.smf", disc::Bytes(12, 0xFF));
    std::filesystem::remove(disc.PathOf("strings/English.str"));
    EXPECT_THAT(PressAUntil(5), testing::ContainsRegex("SceneDB.smf: .*ENGLISH.STR: "));
}

}  // namespace
