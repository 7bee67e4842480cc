/*
 * Builds the global scene, which holds the variables and start-up scripts, and supplies the script
 * fragments that other scenes use to reach them. The helpers that return a Statement run nothing
 * themselves: they describe steps for the game to carry out later.
 */
#include "disc/sample/game/Global.h"

#include "disc/sample/game/Words.h"
#include "disc/sample/game/song/MiniEvents.h"
#include "game/SaveText.h"

namespace disc::game {
namespace {

using namespace catalogue;

constexpr int kDefaultVolume = 8;  // tenths
const Attribute kHasLoaded = Of(kVariablesObject, "loaded");

void AddVariables(Scene& global)
{
    Object& variables = global.Add(kVariablesObject);
    for (const Attribute& number : {kMenu, kOption, kSong, kLongestComboOf[0], kLongestComboOf[1]})
        variables.Var(number.name, 0);
    for (const Attribute& flag : {kUnsaved, kIsDuet, kIsNewBest, kHasLoaded})
        variables.Var(flag.name, false);
    // Starts at Easy's own number, the first case of the switch in ForDifficultyOf.
    for (const Attribute& difficulty : kDifficultyOf)
        variables.Var(difficulty.name, static_cast<int>(Difficulty::Easy));
}

/// The console's start-up checks hold every timeline until they are over, and leave the Home menu forbidden.
Code StartUp()
{
    // The unary plus turns each uint8_t channel into an int, so that it is passed as a number and
    // not as a character.
    return {
        Do("SET_BACKGROUND_COLOR", +palette::kMidnight.r, +palette::kMidnight.g, +palette::kMidnight.b, 255),
        Do("LOAD_SFX_BANK", 0, kSoundBank),
        Do("LOAD_STREAM_BANK", kStreamBank),
        ApplyVolumes(),
        After(0.1f, {Do("WII_ENABLE_HOME_MENU", 1), Do("PAD_COUNT_ALLOWED", 0), Do("PAD_ENABLE_DISCONNECT", 1)}),
    };
}

Statement ApplyLoadedSave()
{
    // LoadSaveOnce only asks for the save; the outcome arrives as a callback. The volumes come
    // after LOAD_CONFIGS so that they are applied from the stats as they stand then.
    return If(Ask("IS_CALLBACK_TYPE", SaveTextOutcome::Loaded), {Do("LOAD_CONFIGS"), ApplyVolumes()});
}

}  // namespace

std::string SongSceneName(const Song& song, bool duet)
{
    return std::string(duet ? "Duet_" : "Solo_") + song.name;
}

Scene MakeGlobalScene()
{
    Scene global(Scene::kGlobalName);
    // ApplyVolumes reads these two attributes back.
    global.Add(kStatsObject).With("Rhythmstat_BOP", {{"MusicV", kDefaultVolume}, {"SFXVol", kDefaultVolume}});
    global.Add(kDuetStatsObject).With("RhythmstatMulti_BOP");
    AddVariables(global);
    global.Add("system").On("onLoad", StartUp()).On("always", {ApplyLoadedSave()});
    AddMiniEventRelay(global);
    return global;
}

Statement ChangeScene(std::string_view name)
{
    // NameFor adds the shape to the name, so callers pass the plain one, such as kMenuScene or a
    // result of SongSceneName.
    const auto change = [&](Shape shape) { return Do("CHANGE_SCENE", Screen::NameFor(name, shape)); };
    return If(Stat("TvScr") == true, {change(Shape::Wide)}).Else({change(Shape::Standard)});
}

Statement TurnTo(Menu page)
{
    return Set(kMenu, static_cast<int>(page));
}

Statement LoadSaveOnce()
{
    constexpr bool kWithoutAsking = true;
    // The flag is set before the request, so a script that runs this again does not ask twice. It
    // lives in the global scene and so survives a change of scene.
    return If(kHasLoaded == false, {Set(kHasLoaded, true), Do("IO_LOAD_BUFFER", kWithoutAsking)});
}

Statement ApplyVolumes()
{
    return Steps(
        {Do("SET_AUDIO_VOL", kMusicCategory, Stat("MusicV")), Do("SET_AUDIO_VOL", kEffectCategory, Stat("SFXVol"))});
}

Statement ForChosenSong(const std::function<Code(const Song&)>& codeFor)
{
    // A song's id is its index in kSongs, so the cases run from 0 to the size less one.
    return Switch(kSong, 0, kSongs.size(), [&](int song) { return codeFor(kSongs[song]); });
}

Statement ForDifficultyOf(int player, const std::function<Code(Difficulty)>& codeFor)
{
    // Cases count up from Easy, one for each difficulty, which needs the enum's values to be
    // consecutive.
    return Switch(kDifficultyOf[player], static_cast<int>(Difficulty::Easy), kDifficulties.size(),
                  [&](int difficulty) { return codeFor(static_cast<Difficulty>(difficulty)); });
}

const Words& NameOf(Difficulty difficulty)
{
    // Subtracting Easy makes it index 0, whatever its number is.
    return words::kDifficulties[static_cast<int>(difficulty) - static_cast<int>(Difficulty::Easy)];
}

}  // namespace disc::game
