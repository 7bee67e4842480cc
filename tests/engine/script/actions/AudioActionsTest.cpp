/*
 * Checks the sound actions by what can be heard or by where a voice is placed. The fixture writes
 * one effect bank and two stream banks built from test tones, runs actions through RunActions, and
 * measures the level of a short recording. Loaded banks, playing voices and category volumes
 * outlast the scene that each run loads, so the steps of a test build on one another. The last two
 * tests bind sounds to an object and follow the source of each voice as the object moves.
 */
#include "tests/engine/script/actions/RunActions.h"
#include "tests/support/TestAudio.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;

struct AudioActions : testing::Test {
    AudioActions()
    {
        const Samples tone = Tone(500, 2, 8000);
        // "hum" is long enough to be still sounding when IsHeard records, whereas "blip" is over
        // by then unless it is looped.
        const disc::SoundBank effects{{{"hum", tone, "fx"}, {"blip", Tone(500, 0.05, 8000), "fx"}}, {}};
        game.data.Write("audio/sfx/sfx.sbk", WriteSoundBank(effects));
        game.data.Write("audio/streams/songs.stb", disc::WriteStreamBank({{{"song", "song", "music"}}, {}}));
        // Both stream banks use the same audio file, so only the bank decides whether a name is
        // found. The group "greeting" exists in this one alone.
        game.data.Write("audio/streams/talk.stb",
                        disc::WriteStreamBank({{{"hello", "song", "music"}}, {{"greeting", {"hello"}}}}));
        game.data.Write("audio/streams/song.adp", disc::WriteStream(tone, tone));
        // The "talk" bank is written but not loaded, which leaves that to the test that needs it.
        RunActions(game, {Do("LOAD_SFX_BANK", 0, "sfx"), Do("LOAD_STREAM_BANK", "songs")});
    }

    // Loads a new scene each time, yet sounds started by an earlier call go on, so the answer
    // covers those as well.
    bool Sounds(const Code& code)
    {
        RunActions(game, code);
        return IsHeard();
    }

    /// Whether anything sounds a quarter of a second from now.
    bool IsHeard()
    {
        // Long enough for an unlooped "blip" and for the fades of 0.1 seconds to finish before the
        // recording starts.
        game.Live(15);
        const SoundRecording recording;
        game.Live(3);
        return recording.Finish().left.Level() > 50;
    }

    TestScene game;
};

TEST_F(AudioActions, EachIsHeard)
{
    const Statement hum = Do("PLAY_SFX", "hum");
    const Statement song = Do("PLAY_STREAM_AUDIO", "song", 1, 0);
    const Statement greeting = Do("PLAY_STREAM_AUDIO", "greeting", 1, 0);  // a group, known only to the current bank
    // The order of the rows is part of the test, as each starts from the state left by the one
    // before. For example, PAUSE_ALL_SFX with 0 is heard because it lets the looped "blip" paused
    // one row earlier go on.
    const std::pair<Code, bool> steps[] = {
        {{Do("PLAY_SFX", "blip")}, false},
        {{Do("PLAY_SFX", "blip", 0, 1)}, true},
        {{Do("PAUSE_SFX", "blip", 1)}, false},
        {{Do("PAUSE_ALL_SFX", 0)}, true},
        {{Do("STOP_SFX", "blip")}, false},
        {{Do("PLAY_SFX_WITHBANK", "sfx", "blip", 1)}, true},
        {{Do("SET_CATEGORY_VOL", "fx", 0.0f)}, false},
        {{Do("SET_CATEGORY_VOL", "fx", 1.0f)}, true},
        {{Do("FADE_OUT_CATEGORY_VOL", "fx", 0.1f)}, false},
        {{Do("FADE_IN_CATEGORY_VOL", "fx", 0.1f)}, true},
        {{Do("STOP_ALL_SFX")}, false},
        {{Do("PAD_PLAY_SFX_WITHBANK", "sfx", "hum", 0, 4, 1.0f)}, false},
        {{Do("PAD_PLAY_SFX_WITHBANK", "sfx", "hum", 0, 0, 1.7f)}, true},
        {{Do("UNLOAD_SFX_BANK", "sfx"), hum}, false},

        {{song}, true},
        {{Do("PAUSE_STREAM_AUDIO", 0x100, 1)}, false},
        {{Do("PAUSE_ALL_STREAM_AUDIO", 0)}, true},
        {{Do("FADE_OUT_CATEGORY_VOL_ALL", "music", 0.1f)}, false},
        {{Do("FADE_IN_CATEGORY_VOL_ALL", "music", 0.1f)}, true},
        {{Do("STOP_STREAM_AUDIO", "song")}, false},
        {{Do("PLAY_STREAM_WITHBANK", "songs", "song", 0, 0)}, true},
        {{Do("STOP_ALL_STREAM_AUDIO")}, false},
        {{Do("LOAD_STREAM_BANK", "talk"), Do("SET_STREAM_BANK", "songs"), greeting}, false},
        {{Do("SET_STREAM_BANK", "talk"), greeting}, true},
        {{Do("STOP_ALL_STREAM_AUDIO"), Do("UNLOAD_STREAM_BANK", "songs"), song}, false},
        {{Do("LOAD_STREAM_BANK", "songs"), song}, true},
        {{Do("UNLOAD_ALL_STREAMBANKS"), song}, false},
    };
    for (const auto& [code, heard] : steps)
        EXPECT_EQ(Sounds(code), heard) << code[0].action.keyword;
}

TEST_F(AudioActions, APadOutsideZeroToThreeTakesNoVoice)
{
    for (const int32_t pad : {4, -1, 0x7FFFFFFF}) {
        // As many requests as there are voices: if each refused one kept its voice, none would be
        // left for the "blip" below.
        const Code plays(ZRAudio::kVoiceCount, Do("PAD_PLAY_SFX_WITHBANK", "sfx", "hum", 0, pad, 1.0f));
        EXPECT_FALSE(Sounds(plays)) << pad;
        EXPECT_TRUE(Sounds({Do("PLAY_SFX", "blip", 0, 1)})) << pad << ": every voice is still free";
        // Silences the looped "blip", so the next pad number starts from silence.
        RunActions(game, {Do("STOP_ALL_SFX")});
    }
}

TEST_F(AudioActions, LeavingASceneSilencesItEvenForANameTooLongToBeLoaded)
{
    game.Write(Scene("World_Next"));
    const Code play = {Do("PLAY_SFX", "hum"), Do("PLAY_STREAM_AUDIO", "song", 0, 0)};
    EXPECT_TRUE(Sounds(play));
    // No scene of this name is loaded, but the request still stops the sounds. The banks stay, so
    // the next line can play again.
    EXPECT_FALSE(Sounds({Do("CHANGE_SCENE", std::string(58, 'x'))}));
    EXPECT_TRUE(Sounds(play));
    EXPECT_FALSE(Sounds({Do("CHANGE_SCENE", "Next")}));
}

TEST_F(AudioActions, FourSoundsAndTheListenerFollowAnObjectUntilItIsRemoved)
{
    Scene scene("World_Test");
    scene.Add("bee").At(10, 0, 0).Script("buzz", {Do("PLAY_SFX", "hum", 0, 0, 0, kMe, 1)});
    scene.Add("ear").At(0, 0, 0).Script("listen", {Do("SET_LISTENER", kMe)});
    game.Load(scene);
    GObject& bee = game.Obj("bee");
    GObject& ear = game.Obj("ear");
    game.Execute("listen", &ear);
    std::vector<const SFXVoice*> voices;
    // One sound more than an object can carry along: the first four follow the bee, and the fifth
    // stays where it was started.
    for (int count = 0; count < 5; ++count) {
        game.Execute("buzz", &bee);
        voices.push_back(g_App->audio->GetLastVoice());
    }

    bee.SetAttrib("tx", 12.0f);
    game.Live();
    EXPECT_EQ(voices[3]->source.position.x, 12.0f);
    // The bee moved 2 units within one frame of 1/60 second, which makes 120 units per second.
    EXPECT_FLOAT_EQ(voices[3]->source.velocity.x, 120.0f);
    EXPECT_EQ(voices[3]->source.maxDistance, 50.0f);
    EXPECT_EQ(voices[4]->source.position.x, 10.0f);

    g_pWorldRoot->RemoveObject(&bee, GOrphans::Remove, GSlotLists::Release);
    // The new object gets a transform after the bee has gone. The voices must keep the bee's last
    // position and not take up that of the newcomer.
    TestScene::Add("successor", {GSetType::Transform});
    game.Live(2);
    EXPECT_EQ(voices[0]->source.position.x, 12.0f);
    EXPECT_TRUE(IsHeard());

    // The voices stand at 12 and 10, so the listener is at least 88 units away, beyond the maximum
    // distance of 50.
    ear.SetAttrib("tx", 100.0f);
    EXPECT_FALSE(IsHeard());
}

TEST_F(AudioActions, SoundsThatHaveEndedLeaveRoomForTheObjectsNextOnes)
{
    Scene scene("World_Test");
    scene.Add("bee")
        .At(10, 0, 0)
        .Script("blip", {Do("PLAY_SFX", "blip", 0, 0, 0, kMe, 1)})
        .Script("buzz", {Do("PLAY_SFX", "hum", 0, 0, 0, kMe, 1)});
    game.Load(scene);
    GObject& bee = game.Obj("bee");
    game.Execute("buzz", &bee);
    // With the hum these make four sounds, as many as follow one object. Once the blips have
    // ended, the next hum must find a place among them.
    for (int count = 0; count < 3; ++count)
        game.Execute("blip", &bee);
    game.Live(15);

    game.Execute("buzz", &bee);
    const SFXVoice& hum = *g_App->audio->GetLastVoice();
    bee.SetAttrib("tx", 12.0f);
    game.Live();
    EXPECT_EQ(hum.source.position.x, 12.0f);
    EXPECT_FLOAT_EQ(hum.source.velocity.x, 120.0f);
}

}  // namespace
