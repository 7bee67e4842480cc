/*
 * Drives the global gLoadSaveMan inside a scripted test world with save files on disk, and checks
 * which results it reports and what the game's values are afterwards. A script issues a request,
 * the world's frames and key presses carry it through the manager's states, and a callback
 * collects pairs of request and result in g_results until Accept hands them over. The variables
 * options.volume and progress.level show what a load restored, since a settings save may hold one
 * object while a scene save holds both. Where no script leads to a case, tests set the manager's
 * state, the card service's fields or bytes of a save file directly.
 */
#include "engine/services/save/GLoadSaveMan.h"

#include "engine/services/scene/GSceneMan.h"
#include "graphics/font/ZRFont.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRenderTarget.h"
#include "host/Script.h"
#include "platform/core/HeapArray.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/String.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace disc::scene;
using enum MC_RESULT;
using State = LoadSaveState;
using testing::ElementsAre;
using testing::Pair;

// Results pile up here until Accept takes them, so a test that lets several requests run before
// one Accept gets them all, in the order in which they ended.
std::vector<std::pair<State, MC_RESULT>> g_results;

struct LoadSaveMan : testing::Test {
    // The objects are global and outlive a change of world. `volume` stands for a setting and
    // `level` for progress in the game, and `loads` counts runs of the completion script.
    static std::vector<Scene> Scripts()
    {
        Scene global("G_Start"), a("World_A");
        const Object& options = global.Add("options").Var("volume", 1);
        const Object& progress = global.Add("progress").Var("level", 1).Var("loads", 0);
        global.Script("save settings", {Do("IO_SAVE_SETTINGS", options)});
        global.Script("save every setting", {Do("IO_SAVE_SETTINGS", kNobody)});
        // The object of a settings load is not the one that it loads.
        global.Script("load settings", {Do("IO_LOAD_SETTINGS", progress, 1)});
        // The argument 1 makes the load quiet, and 0 makes it wait for a confirmation.
        global.Script("load buffer", {Do("IO_LOAD_BUFFER", 1)});
        global.Script("load buffer asking", {Do("IO_LOAD_BUFFER", 0)});
        for (const char* keyword : {"IO_SAVE_GAME", "IO_SAVE_CHECKPOINT", "IO_LOAD_GAME", "IO_SAVE_BUFFER", "PS2_INIT"})
            global.Script(keyword, {Do(keyword)});
        // This script belongs to world A, so a change of world takes it away while the counter
        // that it adds to stays.
        a.Import(global).Script("count", {Add(Of("progress", "loads"), 1)});
        return {global, a};
    }

    LoadSaveMan()
    {
        world.LoadMainFont();
        gLoadSaveMan.SetCustomIOBuffer(buffer);
        gLoadSaveMan.SetResultCallback(
            [](State request, MC_RESULT result) { g_results.emplace_back(request, result); });
        world.Live(5);
    }

    /// Presses A until all is done, and gives the results since the last call.
    auto Accept()
    {
        // The first tap is made even if the manager is idle, because the start-up checks begin
        // only in a later frame. The limit of 200 turns a request that never ends into a failed
        // comparison instead of a hang.
        for (int taps = 0; taps < 200 && (taps == 0 || gLoadSaveMan.GetState() != State::Idle); ++taps)
            world.Tap("Return");
        return std::exchange(g_results, {});
    }

    auto Run(std::string_view script)
    {
        world.Execute(script);
        return Accept();
    }

    // Setting both to one number before a save and to another after it lets the pair tell what a
    // load restored: (2, 3) means the options alone, (2, 2) means both objects.
    void SetBoth(int32_t value)
    {
        world.Obj("options").SetAttrib("volume", value);
        world.Obj("progress").SetAttrib("level", value);
    }

    std::pair<int, int> GetBoth() { return {world.Int("options", "volume"), world.Int("progress", "level")}; }

    // Searches all folders below the save directory and gives the first file of that name, or an
    // empty string if there is none.
    std::string PathOf(std::string_view name) const
    {
        for (const auto& file : std::filesystem::recursive_directory_iterator(world.saves.Path())) {
            if (file.path().filename() == name)
                return file.path();
        }
        return "";
    }

    // The manager loads straight into this memory. It is declared before `world` so that it still
    // exists while the world is destroyed. Tests save "first", change its first letter to 'w' and
    // look for the 'f' to see whether a load wrote here.
    char buffer[64] = "first";
    TestWorld world{{{"GLOBAL"}, {"A"}, {"B"}}, Scripts()};
};

TEST_F(LoadSaveMan, HoldsTheGameForTheStartUpChecksOnce)
{
    EXPECT_FALSE(g_App->paused);
    g_App->memCard->controllerCheckWord = 7;
    // Clearing this flag is what makes the manager start its checks. The 7 is a marker that shows
    // whether the check word gets cleared.
    g_App->inputManager->alertChecksEnabled = false;
    world.Live(2);
    EXPECT_TRUE(g_bPaused);
    EXPECT_EQ(g_App->memCard->controllerCheckWord, 0);
    EXPECT_FALSE(gControllerStartupCheckDone);

    world.Live(60);
    const auto checks =
        ElementsAre(Pair(State::ControllerCheck, ControllerCheckPassed), Pair(State::SpaceCheck, StartupCheckPassed));
    EXPECT_THAT(Accept(), checks);
    EXPECT_FALSE(g_bPaused);
    EXPECT_TRUE(gControllerStartupCheckDone);
    g_App->memCard->controllerCheckWord = 7;
    // A script can ask for the checks again after they have been marked as done, and the word is
    // cleared anew.
    EXPECT_THAT(Run("PS2_INIT"), checks);
    EXPECT_EQ(g_App->memCard->controllerCheckWord, 0);
}

TEST_F(LoadSaveMan, TheStartUpChecksWaitForALoadUnderWay)
{
    Run("IO_SAVE_BUFFER");
    buffer[0] = 'w';
    world.Execute("load buffer");
    // One frame gets the load under way before the checks fall due. The load must then be reported
    // first, and the 'f' in the buffer shows that it was not cut short.
    world.Live(1);
    g_App->inputManager->alertChecksEnabled = false;
    EXPECT_THAT(Accept(),
                ElementsAre(Pair(State::LoadBuffer, LoadCompleted), Pair(State::ControllerCheck, ControllerCheckPassed),
                            Pair(State::SpaceCheck, StartupCheckPassed)));
    EXPECT_EQ(buffer[0], 'f');
}

TEST_F(LoadSaveMan, TheSpaceCheckLeavesTheFolderOfTheLastRequest)
{
    Run("IO_SAVE_GAME");
    ASSERT_STREQ(g_App->memCard->profileDirectory, GLoadSaveMan::kProfileDirectory);
    EXPECT_THAT(Run("PS2_INIT"), ElementsAre(Pair(State::ControllerCheck, ControllerCheckPassed),
                                             Pair(State::SpaceCheck, StartupCheckPassed)));
    EXPECT_STREQ(g_App->memCard->profileDirectory, GLoadSaveMan::kProfileDirectory);
}

TEST_F(LoadSaveMan, StatesThatNoRequestStartsWaitOrRunTheChecks)
{
    Run("save settings");
    // Each is put in place of the wait for a settings file's header, which then is read.
    for (const State state : {State::Held1, State::Held2, State::Held7, State::ReadingBufferHeader}) {
        gLoadSaveMan.SetCustomIOBuffer({});
        world.Execute("load settings");
        world.Live(1);
        // Replaces the manager's state while the settings load is still in progress. If the state
        // reacted to the header's arrival, it would have changed after the 30 frames.
        gLoadSaveMan.SetState(state);
        world.Live(30);
        EXPECT_EQ(gLoadSaveMan.GetState(), state) << static_cast<int>(state);
        // These states do not end by themselves, so the manager is set to idle by hand. Accept
        // then throws away what was reported, so that the next round starts with no old results.
        gLoadSaveMan.SetState(State::Idle);
        Accept();
    }

    world.Execute("load settings");
    world.Live(1);
    gLoadSaveMan.SetState(State::BeforeControllerCheck);
    g_App->memCard->controllerCheckWord = 7;
    // The header's result still arrives under the name of the settings load, but no LoadCompleted
    // follows, because the state that waited for the header was replaced. The checks run instead.
    EXPECT_THAT(Accept(),
                ElementsAre(Pair(State::LoadSettings, HeaderRead), Pair(State::ControllerCheck, ControllerCheckPassed),
                            Pair(State::SpaceCheck, StartupCheckPassed)));
    EXPECT_EQ(g_App->memCard->controllerCheckWord, 0);
}

TEST_F(LoadSaveMan, SettingsAreOneObjectAndARequestWaitsItsTurn)
{
    EXPECT_THAT(Run("load settings"), ElementsAre(Pair(State::LoadSettings, HeaderNoFile)));

    SetBoth(2);
    world.Execute("save settings");
    world.Live(10);
    // Changed after the save was requested and before it is reported as complete. The volume of 2
    // after the load shows that the save had taken its data by now; the level stays at 3 because
    // only `options` was saved.
    SetBoth(3);
    EXPECT_THAT(Run("load settings"),
                ElementsAre(Pair(State::SaveSettings, SaveCompleted), Pair(State::LoadSettings, HeaderRead),
                            Pair(State::LoadSettings, LoadCompleted)));
    EXPECT_EQ(GetBoth(), std::pair(2, 3));
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "Load Completed Successfully");
}

TEST_F(LoadSaveMan, OfTheSavesOnlyABufferSaveTellsTheServiceWhetherALoadIsToAsk)
{
    struct Case {
        const char* request;
        bool before;
        bool after;
    };
    // "save settings" is a quiet request, and the buffer save of a script is not.
    const Case cases[] = {{"save settings", false, false},
                          {"save settings", true, true},
                          {"IO_SAVE_GAME", true, true},
                          {"IO_SAVE_BUFFER", true, false},
                          {"quiet buffer save", false, true}};
    for (const Case& test : cases) {
        // Starting from a known value tells a request that leaves the flag alone from one that
        // sets it: a settings save keeps both false and true, a script's buffer save turns true
        // into false, and a quiet one turns false into true.
        g_App->memCard->skipLoadConfirmation = test.before;
        if (test.request == std::string_view("quiet buffer save"))
            gLoadSaveMan.SaveBuffer(true);
        else
            world.Execute(test.request);
        // Read before Accept runs any frames, because it is the request itself that sets the flag.
        EXPECT_EQ(g_App->memCard->skipLoadConfirmation, test.after) << test.request << " " << test.before;
        EXPECT_THAT(Accept(), ElementsAre(testing::Pair(testing::_, SaveCompleted))) << test.request;
    }
}

TEST_F(LoadSaveMan, OnlyTheSettingsAndBufferRequestsSetWhetherALoadAsks)
{
    // These saves leave a buffer file for the load at the end of each round and a game save for
    // IO_LOAD_GAME to choose.
    Run("IO_SAVE_BUFFER");
    Run("IO_SAVE_GAME");
    for (const char* request : {"IO_SAVE_GAME", "IO_SAVE_CHECKPOINT", "IO_LOAD_GAME", "PS2_INIT"}) {
        // A quiet buffer load without a buffer waits, and the other request takes its place.
        gLoadSaveMan.SetCustomIOBuffer({});
        gLoadSaveMan.LoadBuffer(true);
        world.Live(1);
        ASSERT_EQ(gLoadSaveMan.GetState(), State::LoadBuffer);
        Run(request);

        gLoadSaveMan.SetCustomIOBuffer(buffer);
        // The service's flag is cleared by hand, so a true value after the next frame can only
        // come from what the manager remembers of the quiet load, in spite of the request that ran
        // in between.
        g_App->memCard->skipLoadConfirmation = false;
        gLoadSaveMan.SetState(State::LoadBuffer);
        world.Live(1);
        EXPECT_TRUE(g_App->memCard->skipLoadConfirmation) << request;
        // Reported as the last request, which the state set by hand has not changed.
        EXPECT_THAT(Accept(), ElementsAre(Pair(testing::_, LoadCompleted))) << request;
    }
}

TEST_F(LoadSaveMan, SettingsOfNoObjectAreThoseOfEveryObject)
{
    // Both values are saved as 2, and loading brings both back from 3, although the script that
    // loads names only `progress`.
    SetBoth(2);
    EXPECT_THAT(Run("save every setting"), ElementsAre(Pair(State::SaveSettings, SaveCompleted)));
    SetBoth(3);
    Run("load settings");
    EXPECT_EQ(GetBoth(), std::pair(2, 2));
}

TEST_F(LoadSaveMan, EachStatusLineIsOpaqueForItsTimeAndHasAtMost127Characters)
{
    world.Execute("IO_SAVE_CHECKPOINT");
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "Autosaving...");
    // A new line becomes the current message at once, even with a save under way, and its text is
    // formatted in the manner of printf. Of the 200 characters below, 127 are kept.
    gLoadSaveMan.AddStatusMessage(2.0f, "%d of %s", 3, "FE");
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "3 of FE");
    gLoadSaveMan.AddStatusMessage(1.5f, "%s", std::string(200, 'x').c_str());
    EXPECT_EQ(std::strlen(gLoadSaveMan.GetStatusMessage()), 127u);
    EXPECT_EQ(gLoadSaveMan.GetStatusTime(), 1.5f);

    Accept();
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "Save Completed Successfully");
    EXPECT_EQ(gLoadSaveMan.GetStatusAlpha(), 255.0f);
    EXPECT_EQ(gLoadSaveMan.GetStatusTime(), 3.0f);
}

TEST_F(LoadSaveMan, TheFrontEndHasAViewOfTheWholeScreenThatIsNotCurrent)
{
    const _RenderTargetContext& view = gLoadSaveMan.GetFrontEnd().GetRenderTarget();
    EXPECT_EQ(view.type, RenderTargetType::Screen);
    EXPECT_EQ(view.function, RenderTargetFunc::Perspective);
    EXPECT_EQ(view.depthFlags, 2u);
    EXPECT_EQ(view.fieldOfView, 0.78539819f);
    EXPECT_EQ(view.nearZ, 1.0f);
    EXPECT_EQ(view.farZ, 1000.0f);
    EXPECT_EQ(view.width, 640.0f);
    EXPECT_EQ(view.height, 480.0f);
    EXPECT_EQ(view.virtualWidth, 640.0f);
    EXPECT_EQ(view.virtualHeight, 480.0f);
    EXPECT_TRUE(view.clearAfterCopy);
    EXPECT_EQ(view.texture, nullptr);
    // Setting up the front end's view must not leave it as the context that the game draws to.
    EXPECT_NE(g_App->renderTarget->GetCurrentContext(), &view);
    EXPECT_NE(g_App->materialMgr->GetMaterial("MatUnlit"), nullptr);
}

TEST_F(LoadSaveMan, TheDialogLoadsTheChosenSceneSave)
{
    SetBoth(2);
    EXPECT_THAT(Run("IO_SAVE_GAME"), ElementsAre(Pair(State::SaveScene, SaveCompleted)));
    world.Change("B");
    SetBoth(3);
    EXPECT_THAT(Run("IO_SAVE_CHECKPOINT"), ElementsAre(Pair(State::AutoSave, SaveCompleted)));
    // Neither save holds a 4, so the values read after a load must have come from a file.
    SetBoth(4);

    EXPECT_THAT(Run("IO_LOAD_GAME"),
                ElementsAre(Pair(State::LoadDialog, HeaderRead), Pair(State::LoadDialog, LoadCompleted)));
    // The dialog opens on the first line, the save made in A with the value 2. The load restores
    // both objects and also goes back from world B to A.
    EXPECT_EQ(GetBoth(), std::pair(2, 2));
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "A");

    world.Execute("IO_LOAD_GAME");
    // There are two lines, and the second press stays on the last one instead of going round to
    // the first. The load therefore gives the checkpoint made in B with the value 3.
    world.Tap("Down");
    world.Tap("Down");
    Accept();
    EXPECT_EQ(GetBoth(), std::pair(3, 3));
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "B");

    // The cursor stays on the second line, where there is now a name too long to load but drawn as it is, and then
    // nothing.
    const std::string checkpoint = PathOf("AUTOSAVE");
    // "AUTOSAVE" has 8 characters, so the new name has 32.
    std::filesystem::rename(checkpoint, checkpoint + std::string(24, 'X'));
    world.Execute("IO_LOAD_GAME");
    // A single update draws the dialog without a key press, so the font's last line can be
    // compared with the width of the full name.
    gLoadSaveMan.Update();
    const Vector3 scale = g_App->font->GetScale();
    EXPECT_FLOAT_EQ(g_App->font->GetLastLineExtents(0).width,
                    g_App->font->GetStringExtent("AUTOSAVE" + std::string(24, 'X'), scale.x, scale.y).width);
    // Neither this press nor the next may start a load: first the name is too long, then the line
    // has no file. The dialog stays open after both.
    world.Tap("Return");
    std::filesystem::remove(checkpoint + std::string(24, 'X'));
    world.Tap("Return");
    EXPECT_EQ(gLoadSaveMan.GetState(), State::LoadDialog);
}

TEST_F(LoadSaveMan, ABufferLoadRunsItsScriptWhileThatExists)
{
    Run("IO_SAVE_BUFFER");
    buffer[0] = 'w';
    gLoadSaveMan.SetCompletionScript(GLoadSaveMan::LoadKind::Buffer, g_pWorldRoot->GetScript("count"));
    EXPECT_THAT(Run("load buffer"), ElementsAre(Pair(State::LoadBuffer, LoadCompleted)));
    EXPECT_STREQ(buffer, "first");
    EXPECT_EQ(world.Int("progress", "loads"), 1);

    // Entering A again builds its scripts anew. The script that was registered is gone, even
    // though A has one of the same name, and so the count stays at 1.
    world.Change("A");
    Run("load buffer");
    EXPECT_EQ(world.Int("progress", "loads"), 1);
}

TEST_F(LoadSaveMan, ABufferLoadAsksFirstUnlessItIsQuiet)
{
    Run("IO_SAVE_BUFFER");
    for (const char* script : {"load buffer", "load buffer asking"}) {
        buffer[0] = 'w';
        world.Execute(script);
        // No key is pressed for 300 frames. By then the quiet load has brought back the 'f', while
        // the other still waits for its answer and leaves the 'w'. That answer is given by the
        // Accept after the loop, which collects both results.
        world.Live(300);
        EXPECT_EQ(buffer[0], script == std::string_view("load buffer") ? 'f' : 'w') << script;
    }
    const auto loaded = Pair(State::LoadBuffer, LoadCompleted);
    EXPECT_THAT(Accept(), ElementsAre(loaded, loaded));
    EXPECT_EQ(buffer[0], 'f');
}

TEST_F(LoadSaveMan, AFileTooLargeForItsBufferOrOfAnImpossibleSizeIsDamaged)
{
    Run("IO_SAVE_BUFFER");
    // The file was saved from 64 bytes, and now there is room for 32. The load is refused as a
    // whole: the text still reads "wirst", so not even the part that fits was copied.
    gLoadSaveMan.SetCustomIOBuffer(std::span(buffer).first(32));
    buffer[0] = 'w';
    EXPECT_THAT(Run("load buffer"), ElementsAre(Pair(State::LoadBuffer, Corrupt)));
    EXPECT_STREQ(buffer, "wirst");

    Run("save settings");
    SetBoth(2);
    // Bytes 12 to 15 hold the file's total size, high byte first. The temporary stream closes at
    // the end of the statement, so the change is in the file before the load starts. The header is
    // still accepted, and the failure comes afterwards.
    std::fstream(PathOf("SETTINGS")).seekp(12).write("\xFF\xFF\xFF\xFF", 4);
    EXPECT_THAT(Run("load settings"),
                ElementsAre(Pair(State::LoadSettings, HeaderRead), Pair(State::LoadSettings, Corrupt)));
    // The file was saved with a volume of 1, so a 2 shows that nothing was restored from it.
    EXPECT_EQ(GetBoth(), std::pair(2, 2));
}

TEST_F(LoadSaveMan, ALoadIsReadIntoABufferOfTheFilesTotalSizeUnlessNoFileIsThatLarge)
{
    SetBoth(2);
    Run("save settings");
    uint8_t word[4] = {};
    std::ifstream(PathOf("SETTINGS"), std::ios::binary).seekg(12).read(reinterpret_cast<char*>(word), 4);
    // The first byte is widened before the shift, because a byte promoted to a signed int could be
    // shifted into the sign bit.
    const uint32_t total = uint32_t{word[0]} << 24 | word[1] << 16 | word[2] << 8 | word[3];
    ASSERT_GE(total, 1056u);

    SetBoth(3);
    Run("load settings");
    EXPECT_EQ(gLoadSaveMan.GetFrontEnd().payload.size(), total);
    EXPECT_EQ(gLoadSaveMan.GetDataBuffer()->GetWritePos(), total);
    EXPECT_EQ(GetBoth(), std::pair(2, 3));

    // Larger than any save that loads: a megabyte, which the main heap has room for.
    std::fstream(PathOf("SETTINGS")).seekp(12).write("\x00\x0F\x42\x40", 4);
    EXPECT_THAT(Run("load settings"),
                ElementsAre(Pair(State::LoadSettings, HeaderRead), Pair(State::LoadSettings, Corrupt)));
    // After the refusal the front end holds no data at all, not even the `total` bytes of the load
    // before.
    EXPECT_EQ(gLoadSaveMan.GetFrontEnd().payload.size(), 0u);
}

TEST_F(LoadSaveMan, ASaveWithoutMemoryForItsDataIsRefusedAndTheFileKept)
{
    SetBoth(2);
    Run("IO_SAVE_CHECKPOINT");
    // Looks up and reads the file anew on each call, so the contents before and after the refused
    // save can be compared.
    const auto contents = [this] {
        std::ifstream file(PathOf("AUTOSAVE"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string saved = contents();
    // The refusal is the autosave's own, not the end of the request before it.
    Run("IO_SAVE_BUFFER");
    gLoadSaveMan.AddStatusMessage(1.0f, "before");
    // The values must differ from those in the file, or a save that was written after all might
    // leave the same contents and go unnoticed.
    SetBoth(3);

    // The main heap is filled once the memory that the last save's data took has been let go of.
    gLoadSaveMan.SetDataBuffer(std::make_unique<CDataBuffer>());
    std::vector<HeapArray<uint8_t>> filler;
    // Takes blocks of one megabyte until none is left, then of half that size, and so on down to
    // 32 bytes. Starting large keeps the number of blocks small, and ending small leaves no gap
    // that could hold a save's data.
    for (size_t size = size_t{1} << 20; size >= 32; size /= 2) {
        for (HeapArray<uint8_t> block(g_App->GetMainHeap(), size); block;
             block = HeapArray<uint8_t>(g_App->GetMainHeap(), size))
            filler.push_back(std::move(block));
    }
    world.Execute("IO_SAVE_CHECKPOINT");
    // The memory is given back before the checks. The save was refused within Execute itself, so
    // its result is already there without a single frame having run.
    filler.clear();

    EXPECT_THAT(std::exchange(g_results, {}), ElementsAre(Pair(State::AutoSave, SaveFailed)));
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "before") << "nothing is being saved";
    EXPECT_EQ(gLoadSaveMan.GetState(), State::Idle);
    // Further frames and key presses bring no second result, so no operation was left running.
    EXPECT_TRUE(Accept().empty());
    EXPECT_TRUE(contents() == saved) << "the file was written";
}

TEST_F(LoadSaveMan, TheDevelopersMenuRunsAnOperationThatEndsNoWait)
{
    // Detecting hands the service nothing: what the last save wrote stays as it was.
    g_App->memCard->dataSize = 77;
    // The 77 is a marker that an operation given data to save would overwrite. The menu's first
    // entry, which Return picks, detects the device: its result stays with the service, the
    // callback is not called and the menu remains open.
    gLoadSaveMan.SetState(State::DebugDialog);
    world.Tap("Return");
    world.Live(10);
    EXPECT_EQ(g_App->memCard->GetResult(), DevicePresent);
    EXPECT_EQ(g_App->memCard->dataSize, 77u);
    EXPECT_EQ(gLoadSaveMan.GetState(), State::DebugDialog);
    EXPECT_TRUE(g_results.empty());
}

TEST_F(LoadSaveMan, TheLoadDialogClosesWhenAnOperationEndsWithAResultThatTheManagerKnows)
{
    ZRMemCard& service = *g_App->memCard;
    // Running a detection first leaves DevicePresent as the service's last result, which the
    // Report operation below then ends with again.
    gLoadSaveMan.SetState(State::DebugDialog);
    world.Tap("Return");  // detect
    world.Live(10);
    ASSERT_EQ(service.GetResult(), DevicePresent);

    // Opened with no save in the folder, the dialog chooses nothing.
    gLoadSaveMan.SetState(State::LoadDialog);
    world.Tap("Return");
    EXPECT_EQ(service.GetOperation(), _MEMCARD_OPERATION::None);
    const std::string status = gLoadSaveMan.GetStatusMessage();

    // An end with the detection's result is none that the manager knows.
    service.SetOperation(_MEMCARD_OPERATION::Report);
    world.Live(5);
    EXPECT_EQ(service.GetResult(), DevicePresent);
    EXPECT_EQ(gLoadSaveMan.GetState(), State::LoadDialog);
    EXPECT_EQ(gLoadSaveMan.GetStatusMessage(), status);
    EXPECT_TRUE(g_results.empty());

    // One that it knows closes the dialog, although the dialog did not start it.
    service.SetFilename("test");
    service.SetOperation(_MEMCARD_OPERATION::Delete);
    // Deleting a file that does not exist ends with a result that the manager handles: it reports
    // the failure, closes the dialog and shows the message. Which request it is reported under
    // does not matter here.
    EXPECT_THAT(Accept(), ElementsAre(Pair(testing::_, DeleteFailed)));
    EXPECT_EQ(gLoadSaveMan.GetState(), State::Idle);
    EXPECT_STREQ(gLoadSaveMan.GetStatusMessage(), "File Not Found On Delete");
}

TEST_F(LoadSaveMan, TheDevelopersMenuTakesBothCardButtonsOfAFrameInTurn)
{
    // A reference to the device's own path, so a test can put a marker there and see whether the
    // manager writes over it.
    auto& basePath = g_App->fileIO->FindDevice("NAND")->basePath;
    // All keys go down before any frame runs, so that the manager sees them in the same frame, and
    // they are released before the next case.
    const auto press = [this](const std::vector<const char*>& keys) {
        for (const char* key : keys)
            host::RunCommand(std::string("down ") + key);
        world.Live(6);
        for (const char* key : keys)
            host::RunCommand(std::string("up ") + key);
        world.Live(6);
    };
    gLoadSaveMan.SetState(State::DebugDialog);

    // Changing the card points the save device at the product's folder, "DEFAULT", again; staying on one leaves it
    // alone.
    const struct {
        // The cases build on each other and start on the first card, so their order matters. Left
        // is taken before Right: after the third case the second card is selected, which is why
        // Left alone is a change in the fourth.
        std::vector<const char*> keys;
        bool pointedAgain;
    } cases[] = {
        {{"Right"}, true},                                     // to the second card
        {{"Right"}, false},                                    // on it already
        {{"Left", "Right"}, true},                             // through the first card and back
        {{"Left"}, true},          {{"Left", "Right"}, true},  // the first is kept, the second is a change
        {{"Left"}, true},          {{"Left"}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The marker path is restored before each case, so "\\DEFAULT" afterwards must have been
        // written during that case.
        String::Copy(basePath, "\\elsewhere");
        press(cases[i].keys);
        EXPECT_STREQ(basePath, cases[i].pointedAgain ? "\\DEFAULT" : "\\elsewhere") << "case " << i;
    }
}

}  // namespace
