/*
 * Runs the game on bytes that may be damaged in any way, one format at a time. The driver first
 * writes an input over the small disc's file that the table at the end names, so many of these
 * functions ignore their parameter and read the disc; the others take the bytes directly. Where a
 * file can be loaded alone, that trial comes first, and a scene that uses the file starts only if
 * it succeeds. Further functions build seeds, partly from the same scenes. All but the unattended
 * script share one console and the engine's globals, which the driver clears after each use.
 */
#include "tests/fuzz/Targets.h"

#include "engine/services/save/GSaveData.h"
#include "engine/services/scene/GSceneMan.h"
#include "engine/services/text/GStringDatabase.h"
#include "game/SaveText.h"
#include "game/rhythm/ChartReader.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/Script.h"
#include "host/home/HBM.h"
#include "host/home/MenuSounds.h"
#include "host/os/Interrupt.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/ZRAudio.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/Device.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/SaveContainer.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/codecs/CChecksum.h"
#include "tests/fuzz/Inventor.h"
#include "tests/fuzz/Scenes.h"
#include "tests/support/engine/TestScene.h"

#include <algorithm>
#include <random>

namespace fuzz {
namespace {

using namespace disc::scene;
using disc::Bytes;
using Seeds = std::vector<Bytes>;

constexpr const char* kWorldFile = "scripts/World_small.blo";

/// Of the things in a file, only so many are used.
constexpr size_t kMostToUse = 8;
constexpr double kSlowStep = 0.02;

Bytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Scenes, and the files that it takes a scene to use. That is slow, so a file is first tried alone.

Bytes SceneWith(std::initializer_list<std::string_view> types, const Code& onLoad = {})
{
    Scene scene = Surroundings();
    // An object is named "a" and its type, so "Text" becomes "aText". UseStrings, UseGeometry and
    // SaveData look objects up by these names.
    for (const std::string_view type : types)
        AddWorking(scene, scene, type, "a" + std::string(type));
    scene.Add("starter").On("onLoad", onLoad);
    return scene.Bytes();
}

// The scene takes the place of the world file, so it has to be written before the game starts.
Console& Start(Input scene)
{
    Console& console = Console::Get();
    console.data.Write(kWorldFile, scene);
    console.StartGame();
    return console;
}

void PlayAndDraw(Console& console, int frames)
{
    console.Play(frames);
    console.Draw();
}

void UseScript(Input input)
{
    Console& console = Start(input);
    // With no more than one object in the world, the script gave nothing to play, and the slow
    // frames are skipped.
    if (g_pWorldRoot->GetObjectList().GetCount() > 1)
        PlayAndDraw(console, 10);
}

// The input is not a script but a row of choices from which InventScene builds one, so that
// changed bytes still lead to a well-formed scene. An empty result means there is nothing to run.
void UseChoices(Input input)
{
    if (const Bytes scene = InventScene(input); !scene.empty())
        UseScript(scene);
}

// Gives 568 seeds, one of each length from 32 to 599 bytes. The generator starts from a fixed
// number, so they are the same on each run.
Seeds RandomChoices()
{
    std::minstd_rand random(1);
    Seeds seeds;
    for (size_t size = 32; size < 600; ++size)
        std::ranges::generate(seeds.emplace_back(size), [&] { return static_cast<uint8_t>(random() >> 8); });
    return seeds;
}

bool LoadsStartScene()
{
    gSceneMan.SetLocation(kDiscDevice, "DATA_WII/scenes");
    gSceneMan.loadSceneTable("SceneDB.smf");
    // What findScene returns goes straight on, so a table that lacks its own start scene is tried
    // too.
    const bool loaded = gSceneMan.loadScene(gSceneMan.findScene(gSceneMan.getStartScene()), true);
    // The manager is shut down whether or not the scene loaded, before Start uses the same files
    // again; hence the result is kept in a local.
    gSceneMan.shutdown();
    return loaded;
}

void UseStaticScene(Input)
{
    // Only the file on the disc differs between inputs, so the scene is built on the first call
    // and kept.
    static const Bytes scene = SceneWith({"SceneMod", "Light", "Projectile_BOP"});
    if (LoadsStartScene())
        PlayAndDraw(Start(scene), 2);
}

void UseSceneTable(Input)
{
    // After the direct trial, the starter's script looks scenes up by name, which takes the table
    // through the script's path as well.
    static const Bytes scene = SceneWith({}, {Do("LOAD_SCENE", "GLOBAL", 0), Do("CHANGE_SCENE", "small")});
    if (LoadsStartScene())
        Start(scene).Play(1);
}

void UseStrings(Input)
{
    static const Bytes scene = SceneWith({"Text"});
    const bool loaded = gStringDB.loadLocalisedBlock("small");
    // Comes before the test of the result, so that a block that was refused halfway is dropped
    // too.
    gStringDB.destroy();
    if (!loaded)
        return;
    Console& console = Start(scene);
    console.Play(1);
    // The id changes after a frame has been played, so the lookup is made by a text that is
    // already running.
    TestScene::Obj("aText").SetAttrib("strid", "any");
    console.Play(1);
}

void UseGeometry(Input)
{
    static const Bytes scene = SceneWith({"Mesh", "Light"});
    // The result is ignored: geometry is tried even if its textures are missing.
    g_App->textureMgr->LoadTextureSet(kDiscDevice, "small", "small");
    const GeoSet* set = g_App->geoMgr->LoadGeoSet(kDiscDevice, "small", "small");
    // Indices 0 and count - 1 below need at least one geo.
    if (!set || set->GetGeoCount() == 0)
        return;
    Console& console = Start(scene);
    // The first and the last geo are shown: of three, indices 0 and 2; of one, the same geo twice.
    // Their names are read from the set loaded above, which therefore has to stay loaded across
    // Start.
    TestScene::Obj("aMesh").SetAttrib("mesh0", set->GetGeoByIndex(0)->GetName());
    TestScene::Obj("figure").SetAttrib("mesh0", set->GetGeoByIndex(set->GetGeoCount() - 1)->GetName());
    PlayAndDraw(console, 2);
}

void UseAnimations(Input)
{
    const auto blendInto = [](const char* animation, int layer, const char* bone) {
        return Do("CHANGE_OBJ_ANIM", ObjectNamed("figure"), animation, 0.1f, layer, 1, bone, 0.5f);
    };
    // Both changes come 0.1 after loading, on layers 0 and 2, so that two animations act on the
    // figure together. Play has to last beyond that moment, or neither is asked for.
    static const Bytes scene =
        SceneWith({"RagDoll", "AnimTagSet"}, {Set(Of("figure", "spdOvr"), 5.0f), Set(Of("figure", "skTrans"), true),
                                              After(0.1f, {blendInto("raise", 0, ""), blendInto("reach", 2, "hand")})});
    if (g_App->animationMgr->LoadAnimationSet(kDiscDevice, "small", "small"))
        Start(scene).Play(8);
}

void UseCutScene(Input)
{
    static const Bytes scene = SceneWith({}, {Do("START_CIN_STREAM", "small.ani")});
    Start(scene).Play(20, kSlowStep);
}

void UseChart(Input input)
{
    static const Bytes scenes[] = {SceneWith({"RhythmGame_BOP"}), SceneWith({"RhythmGameMulti_BOP"})};
    // The length picks the scene, so the same input always replays alike: 12 to 17 bytes are 2
    // records and give the first scene, 18 to 23 are 3 and give the second.
    if (ChartReader().LoadSeqFile("songs", "tune", "_a"))
        Start(scenes[input.size() / 6 % 2]).Play(40);  // by the number of records
}

// Pictures

void DrawSprites(const std::vector<Texture*>& textures)
{
    std::vector<Sprite*> sprites;
    for (Texture* texture : textures)
        sprites.push_back(Console::AddSprite({100, 100, 0}, {4, 4}, texture));
    Console::Get().RunFrame();
    // The sprites must leave the list before this returns. UseTarga's texture lives only as long
    // as its if statement, and a sprite left behind would still point to it.
    for (Sprite* sprite : sprites)
        g_App->render2D->GetSpriteList()->Delete(sprite);
}

void UseTextures(Input)
{
    const TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, "small", "small");
    if (!set)
        return;
    std::vector<Texture*> textures;
    for (int32_t i = 0; i < set->GetTextureCount() && textures.size() < kMostToUse; ++i)
        textures.push_back(set->GetTexture(i));
    DrawSprites(textures);
}

void UseTarga(Input)
{
    if (const auto texture = g_App->textureMgr->LoadTextureTGA("Textures/small.tga", "DATA_WII", "small"))
        DrawSprites({texture.get()});
}

void UseFont(Input)
{
    // Holds what a font may stumble over: bytes above 0x7F, which are negative where char is
    // signed, a line break, a tab, a control character, and spaces to wrap at. The space after
    // \x01 also ends that escape; without it the b would be read as a hex digit.
    constexpr std::string_view kText = "A a\xE9\xFF\nAaa aaA\t\x01 b";
    ZRFont& font = *g_App->font;
    if (!font.Load(kDiscDevice, "small", "small", 64, 0))
        return;
    font.SetFont("small");
    font.Set2DRenderTarget(g_App->render2D->GetSpriteList()->Get2DRenderTarget());
    font.GetStringExtent(kText, 1, 1);
    font.SetWrapLen(30);
    // Steps of 9 set the lower and the upper three bits alike: 18 is 010 010 and 45 is 101 101.
    // Eight draws thus take both halves through each of their values, where all combinations would
    // need 64.
    for (uint32_t formatting = 0; formatting < 64; formatting += 9) {
        font.SetFormatting(formatting);
        font.Draw(kText, 100, 100, 0);
    }
    // The frame has to run while the font is loaded, since the text was drawn to the sprite list's
    // target and is shown from there.
    Console::Get().RunFrame();
    font.UnloadAll();
}

void UseMovie(Input)
{
    g_App->fmv->Play(kDiscDevice, "small.THP", false);
    // Asks before each frame, so a movie that does not start or soon ends costs no further frames.
    for (int frame = 0; frame < 8 && g_App->fmv->IsPlaying(); ++frame)
        Console::Get().Play(1, kSlowStep);
}

void UseHomeMenuPictures(Input input)
{
    const FileData file = FileReader(kDiscDevice, "DATA_WII/HOMEBTN", "homeBtn.arc").ReadAll();
    // The layout is a view of the file's bytes, so `file` has to outlive HBMDelete.
    HBMCreate({.layout = file.Bytes()});
    HBMInit();
    // The length decides how far the menu has run when it is drawn: 100 bytes give 4 frames, and
    // 64 give none, which draws it before its first step.
    for (size_t frame = 0; frame < input.size() % 32; ++frame)
        HBMCalc({});
    Console::Get().RunFrame(HBMDraw);
    HBMDelete();
}

// Sound

/// Calls `play` with names that the bank has, of its own records and of its groups.
template <class Record>
void PlayEach(const NamedRecords<Record>& own, const BankDirectory& bank, auto play)
{
    for (size_t i = 0; i < kMostToUse; ++i) {
        if (i < own.records.size())
            play(own.records[i].name.c_str());
        // A group is played three times in a row, so that whatever it keeps from one play to the
        // next is used. Two own records and one group make 2 + 3 = 5 calls.
        for (int again = 0; again < 3 && i < bank.groups.records.size(); ++again)
            play(bank.groups.records[i].name.c_str());
    }
    // The fade has to be asked for before the last frames, which carry it out.
    g_App->audio->FadeOutCategoryAllBanks(nullptr, 0.03f, ZRAudio::kDefaultVolume);
    Console::Get().Play(3, kSlowStep);
}

void UseSoundBank(Input)
{
    ZRAudio& audio = *g_App->audio;
    if (!audio.LoadSoundBank("small", "small"))
        return;
    // Can be dereferenced because the bank has just been loaded under this name.
    const _AudioBank& bank = *audio.FindBank("small");
    audio.SetBank("small");
    PlayEach(bank.effects, bank, [&](const char* name) {
        audio.PlaySFX(name, false, false, nullptr, 1);
        audio.PadPlaySFXBank(0, "small", name, 1, false);
    });
}

// Serves two targets: one damages the bank, the other the sound data that the bank leads to.
void UseStreams(Input)
{
    ZRAudio& audio = *g_App->audio;
    if (!audio.LoadStreamBank("small", "small"))
        return;
    const _StreamBankHeader& bank = *audio.FindStreamBank("small");
    audio.SetStreamBank("small");
    PlayEach(bank.streams, bank, [&, loop = false](const char* name) mutable {
        // exchange returns the old value, so successive plays alternate: not looped, looped, not
        // looped.
        audio.PlayStream(name, std::exchange(loop, !loop), false, nullptr, ZRAudio::kDefaultVolume);
    });
    Console::Get().Play(4, kSlowStep);
}

void UseHomeMenuSounds(Input input)
{
    using enum host::MenuSound;
    host::MenuSounds sounds;
    // The same bytes serve as both of the files that Load takes.
    sounds.Load(input, input);
    for (const host::MenuSound sound : {Open, Choose, Move})
        sounds.Play(sound);
    Console::Get().Play(3, kSlowStep);
    sounds.Unload();
}

// Archives and saves

void UseArchive(Input)
{
    if (!g_App->fileIO->MountPAKFile(kDiscDevice, "packed", "geos", "packed"))
        return;
    // Both loads are tried and their results ignored, as a damaged archive may still hold one of
    // the two. They must come before the unmounting.
    g_App->textureMgr->LoadTextureSet(kDiscDevice, "member", "member");
    g_App->geoMgr->LoadGeoSet(kDiscDevice, "member", "member");
    g_App->fileIO->UnmountPAKFile("packed");
}

// Cipher and compression, each left at its default or set. Packing the seeds and unpacking the
// inputs both go through this list, so a file packed one way is also read in the other three.
constexpr SaveContainer kContainers[] = {
    {},
    {.cipher = _EncryptType::Helix},
    {.compression = _CompressType::Zlib},
    {.cipher = _EncryptType::Helix, .compression = _CompressType::Zlib},
};

/// Most of the unpacking lies behind the checksum.
Bytes WithChecksumMended(Input input)
{
    Bytes file(input.begin(), input.end());
    if (file.size() < SaveContainer::kOverhead)
        return file;
    const auto start = std::span(file).first<SaveHeader::kSize>();
    SaveHeader header = SaveHeader::Decode(start);
    // The size in the header is part of the input and may be anything. In a file of 300 bytes, a
    // claim of 5000 becomes 300, and a claim of 0 becomes kOverhead. The test above keeps the
    // lower bound from exceeding the upper, which clamp requires.
    const size_t end = std::clamp<size_t>(header.totalSize, SaveContainer::kOverhead, file.size());
    header.checksum = CChecksum::CRC32Calculate(&file[start.size()], end - start.size(), 0, 8);
    header.Encode(start);
    return file;
}

void UseSaveContainer(Input input)
{
    const Bytes file = WithChecksumMended(input);
    const Bytes before(256, 0xA5);
    for (const SaveContainer& container : kContainers) {
        Bytes data = before;
        // A true result from Unpack means refusal. Each container starts from a fresh copy of the
        // pattern, so a change can only come from this call.
        if (container.Unpack(file, data, *g_App->secondHeap) && data != before)
            std::abort();  // A save that is refused has to leave the data alone.
    }
}

// Packing takes the second heap from g_App, so the console has to exist before this is called. The
// repeated line gives the compression something to shorten.
Seeds SaveContainers()
{
    const Bytes data = BytesOf("one\ntwo\nthree\nthree\nthree\nthree\nthree\n");
    Seeds seeds;
    for (const SaveContainer& container : kContainers)
        container.Pack(data, seeds.emplace_back(SaveContainer::TotalSize(data.size())), *g_App->secondHeap);
    return seeds;
}

// Seeds are saved from the same scene into which inputs are loaded, so the objects named in a seed
// are found again.
Console& StartSceneToSave()
{
    static const Bytes scene = SceneWith({"Text", "Emitter", "SplineBound"});
    return Start(scene);
}

void UseSaveData(Input input)
{
    Console& console = StartSceneToSave();
    GSaveData saves;
    // The same input is loaded twice, into the running scene and then without keeping it, with
    // frames after each to let the objects act on what they were given.
    for (const bool keepScene : {true, false}) {
        saves.ParseLoadData(input, keepScene, "save");
        console.Play(2);
    }
    // Collects the persistent values, including those just loaded, before they are written out.
    saves.UpdatePersistentData();
    saves.MakeSaveData(nullptr);
}

Seeds SaveData()
{
    StartSceneToSave();
    // The flag has to be set before UpdatePersistentData, or this attribute would not be among the
    // persistent values of the seeds.
    TestScene::Obj("ball").GetAttribute("count")->flags |= kAttributePersistent;
    GSaveData saves;
    saves.UpdatePersistentData();
    Seeds seeds;
    for (const char* only : {"", "aText", "aEmitter", "camera"}) {
        const CDataBuffer& data = saves.MakeSaveData(g_pWorldRoot->GetObj(only));
        // MakeSaveData returns a reference to a buffer, so the bytes are copied before the next
        // call can change it.
        seeds.emplace_back(data.GetDataBuffer().begin(), data.GetDataBuffer().end());
    }
    return seeds;
}

Bytes SceneOfScores()
{
    Scene scene("World_small");
    Object& screen = scene.Add("screen").Var("strNum", 10).Var("won10", false).Var("one", 1).Var("score", 500);
    screen.Add("points").Var("highScr", 0).Var("rating", 0);
    // An attribute that holds 1, passed wherever a keyword wants a number.
    const Attribute one = screen["one"];
    const Value stats = ObjectNamed("G_Start:RhythmGameStats_z1");
    const Code everyUse = {
        Do("LOAD_CONFIGS"),
        Do("SET_PROFILES", 1),
        Do("LOAD_HIGH_SCORES", screen, one, one),
        Do("LOAD_HIGHEST_SCORES", screen),
        Do("LOAD_HIGHSCORE_TO_OBJECT", screen, one, one, "won"),
        Do("HAS_DUPLICATE_GAMER_TAG", one),
        Do("IS_HIGNEST_SCORE", one, one, one, screen["score"], one, one),
        Do("SAVE_HIGN_SCORE", one, one, one, screen["score"], one, one),
        Do("INPUT_GAMERTAG", My("one")),
        Do("SAVE_GAMER_TAG", 1, one),
        Do("RESET_PROFILE", stats, 2),
    };
    // Not onLoad, because UseSaveText puts its input in place only after Start has returned.
    screen.On("always", everyUse);
    return scene.Bytes();
}

void UseSaveText(Input input)
{
    static const Bytes scene = SceneOfScores();
    Console& console = Start(scene);
    // Follows Start, so that the input lands on the text of the running game. Longer input is cut
    // to the buffer, and shorter input leaves the rest of the text as it was.
    std::ranges::copy(input.first(std::min(input.size(), kSaveTextSize)), g_cCustomSaveData);
    console.Play(2);
}

Seeds SaveTexts()
{
    Start(SceneOfScores()).Play(1);
    // The game's own text up to its first zero, a short one with names, an unset line and the
    // largest int32_t, and a full buffer of digits with neither a line end nor a zero.
    return {BytesOf(g_cCustomSaveData), BytesOf("ANN\nBOB\n-1\n2\n2147483647\n"), Bytes(kSaveTextSize, '7')};
}

// The unattended script

void UseUnattendedScript(Input input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    // Such a script is started but given no time, so that it writes no files. The words are looked
    // for anywhere, so one in a remark counts too.
    const bool writesFiles = text.find("shot") != text.npos || text.find("record") != text.npos;
    host::Start({});
    host::Run([&] {
        host::StartScript("script", text, 0);
        // Five seconds reach past the last command of the first seed, at 4.5.
        if (!writesFiles)
            host::Sleep(host::SecondsToTicks(5));
    });
    host::Stop();
}

Seeds UnattendedScripts()
{
    // Covers a remark, a key name with a space, an empty line, a carriage return and times with
    // fractions. The second seed has an exponent and the two commands that write files.
    return {BytesOf("0.5 tap Return # go\n1 down Left Shift\n1.5 up Left Shift\n\n2 unplug 1\r\n2 plug 2\n"
                    "3 eject\n3.25 insert\n4 reset\n4.5 power\n"),
            BytesOf("1 record out.wav\n2e0 shot title.png\n")};
}

// A file path has to equal the small disc's exactly, or the target gets no seed from it and its
// input lands beside the file that is read. The sample patterns are matched by case as well.
constexpr Target kTargets[] = {
    {"script", UseScript, nullptr, ".BLO", SceneOfEachTypeAndKeyword},
    {"invented-script", UseChoices, nullptr, nullptr, RandomChoices},
    {"scene-table", UseSceneTable, "scenes/SceneDB.smf", ".SMF"},
    {"scene", UseStaticScene, "scenes/small.scn", ".SCN"},
    {"strings", UseStrings, "strings/English.str", ".STR"},
    {"textures", UseTextures, "textures/small.tex", ".TEX"},
    {"targa", UseTarga, "textures/small.tga", ".TGA"},
    {"font", UseFont, "fonts/small.fnt", ".FNT"},
    {"geometry", UseGeometry, "geos/small.gse", ".GSE"},
    {"animations", UseAnimations, "anims/small.bin", ".BIN"},
    {"cut-scene", UseCutScene, "anims/small.ani"},
    {"archive", UseArchive, "geos/packed.pak", ".PAK"},
    {"sound-bank", UseSoundBank, "audio/sfx/small.sbk", ".SBK"},
    {"stream-bank", UseStreams, "audio/streams/small.stb", ".STB"},
    {"stream", UseStreams, "audio/streams/small.adp", ".ADP"},
    {"movie", UseMovie, "fmv/small.thp", ".THP"},
    {"chart", UseChart, "SFiles/Seq/songs/tune_a", "/SEQ/"},
    {"home-pictures", UseHomeMenuPictures, "homebtn/homeBtn.arc", "/HOMEBTN.ARC"},
    {"home-sounds", UseHomeMenuSounds, nullptr, "SE."},
    {"save-container", UseSaveContainer, nullptr, nullptr, SaveContainers},
    {"save-data", UseSaveData, nullptr, nullptr, SaveData},
    {"save-text", UseSaveText, nullptr, nullptr, SaveTexts},
    {.name = "unattended", .use = UseUnattendedScript, .moreSeeds = UnattendedScripts, .needsConsole = false},
};

}  // namespace

// The table has static storage, so a reference to a target stays valid for the whole run.
std::span<const Target> Targets()
{
    return kTargets;
}

}  // namespace fuzz
