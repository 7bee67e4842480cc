/*
 * Takes the save service through whole operations on a host system memory whose quota, faults and
 * files the tests set. An operation begins with SetOperation; frames then run the service's
 * Update, and its dialogs arrive through the registered popup callbacks. Run and Expect follow the
 * dialogs in order, press keys to answer them, and read the result once the operation is back at
 * None. The dialog state is shared through popupInfo and the three flags that say whether a dialog
 * is requested, shown or closing. The last two tests look at the message table itself.
 */
#include "platform/storage/ZRMemCard.h"

#include "app/SaveDialogs.h"
#include "graphics/font/ZRFont.h"
#include "host/Script.h"
#include "host/os/Clock.h"
#include "host/pad/Remote.h"
#include "host/storage/DiscDrive.h"
#include "host/storage/NAND.h"
#include "host/storage/SystemMemory.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRSystem.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRPopups.h"
#include "platform/util/Latin1.h"
#include "platform/util/String.h"
#include "tests/support/TestPopups.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <numeric>

namespace {

using disc::Bytes;
using testing::HasSubstr;
using Operation = _MEMCARD_OPERATION;

/// A dialog that the player expects, by a part of its text, and the option to accept; none for a timed message.
struct Step {
    const char* text;
    const char* answer = nullptr;
};

// The search is byte for byte, so the two spaces belong to the text.
const Step kAgreeToSave = {"Save  to Wii system memory?", "Yes"};
// Having no answer, this step ends as soon as the message is up, which lets a test act while the
// message is still on the screen.
const Step kSaving = {"Saving. Do not touch"};
const Step kSaved = {"Save Completed", "Ok"};
const Step kAgreeToLoad = {"load the saved Game from", "Yes"};
const Step kLoading = {"Loading saved Game."};
const Step kLoaded = {"Load Completed", "Ok"};
const Step kCorrupt = {"data is corrupted", "Ok"};

/// The save service as the engine sets it up, and a player who works its dialogs with the keyboard.
struct Saves : testing::Test {
    // The order counts: the icon is on the sample disc before Init names it, the device is mounted
    // before SetDevice picks it, and the callbacks are in place before the first operation.
    Saves()
    {
        app.CopyFromSampleDisc("textures/SaveIcon.tex");
        EXPECT_TRUE(saves.Init("Cornerbeat", "QX0012345", "SaveIcon", app.frame, app.cursor));
        g_App->fileIO->MountDevice(kSystemMemoryNumber, 0, kSaveDevice, nullptr, 0);
        // Nothing has been mounted under this name, so it must be refused.
        EXPECT_FALSE(saves.SetDevice("CARD"));
        EXPECT_TRUE(saves.SetDevice(kSaveDevice));
        // The callbacks capture nothing and so reach the service through g_App instead of through
        // the fixture.
        saves.RegisterPopupFunc({
            .display =
                [](const char* name) {
                    g_App->popups->DisplayPopup(name, g_App->memCard->popupInfo);
                    g_App->memCard->shown = true;
                },
            .close =
                [](const char* name) {
                    ZRMemCard& service = *g_App->memCard;
                    g_App->popups->ClosePopup(name);
                    // Clearing the flags together makes IsShowing false at once. The old text
                    // still stands in popupInfo.body, and without this Expect could match a dialog
                    // that has already gone.
                    service.closeRequested = service.shown = service.displayRequested = false;
                },
            .getResult =
                [](const char* name) { return g_App->popups->GetPopupResult(name, g_App->memCard->popupInfo); },
        });

        SetUpSaveDialogs(saves);
        // The values count up and wrap at a byte, so index 300 holds 44. Lost or zeroed data
        // therefore shows up in a comparison.
        std::iota(buffer.begin(), buffer.end(), 0);
        saves.SetBuffer(buffer.data(), buffer.size());
        // The room for a load and the amount to save are set apart. A later test lowers just the
        // room, to 6143, and the good save of 6144 bytes is then refused as corrupt.
        saves.dataSize = buffer.size();
        saves.SetFilename("GameData");
    }

    // The body of a destructor runs before the members go, so the service stops while the buffer
    // it points to still exists. One test has already called Shutdown by then, so a second call
    // must do no harm.
    ~Saves() override { saves.Shutdown(); }

    void Frame()
    {
        app.Step([this] { saves.Update(); });
        g_App->system->Update();
    }

    // A dialog that is requested but not yet up, or is about to close, does not count, so no key
    // is pressed at the wrong one.
    bool IsShowing() const { return saves.displayRequested && saves.shown && !saves.closeRequested; }

    /// Runs frames until the condition holds, for five seconds at most.
    template <typename Condition>
    bool RunUntil(Condition condition)
    {
        // The condition is tested before each frame, so one that holds already costs no time.
        for (int frame = 0; frame < 300 && !condition(); ++frame)
            Frame();
        // Asked once more, so that a change made by the last of the 300 frames still counts.
        return condition();
    }

    // The key is down for two frames and up for two, so that two taps of one key in a row remain
    // two presses. A tap thus takes four frames, which the timing test below has to allow for.
    void Tap(const char* key)
    {
        host::RunCommand(std::string("down ") + key);
        Frame();
        Frame();
        host::RunCommand(std::string("up ") + key);
        Frame();
        Frame();
    }

    // Frames run until the wanted text is up, so a timed message in between may go unlisted; a
    // question in between would stay open and use up the five seconds. A failed ASSERT leaves just
    // this function, and the caller goes on with its next step.
    void Expect(const Step& step)
    {
        // A reference, not a copy: the service rewrites the contents while the frames run.
        const _PopupInfo& info = saves.popupInfo;
        ASSERT_TRUE(RunUntil([&] { return IsShowing() && std::strstr(info.body, step.text); }))
            << "expected \"" << step.text << "\" but the last dialog was \"" << info.body << '"';
        if (!step.answer)
            return;

        // Of the two options at most, the other one is always a step up or down.
        const int wanted = std::string_view(info.options[0]) == step.answer ? 0 : 1;
        // Index 1 was chosen merely because option 0 did not match, so a wrong answer in a test is
        // caught here before a key is pressed.
        ASSERT_STREQ(info.options[wanted], step.answer);
        // With the first option preselected, "No" as the second takes Down and then Return, while
        // "Yes" takes Return alone.
        if (info.optionIds[wanted] != info.preselectedId)
            Tap(wanted == 0 ? "Up" : "Down");
        Tap("Return");
    }

    // Starts an operation, works through its dialogs and waits for its end. The result is Pending
    // until then, so it is read last. It also checks that the operation gave the focus back, which
    // makes it unfit for cases where something else still holds the focus.
    MC_RESULT Run(Operation operation, const std::vector<Step>& steps = {})
    {
        saves.SetOperation(operation);
        EXPECT_EQ(saves.GetResult(), MC_RESULT::Pending);
        for (const Step& step : steps)
            Expect(step);
        EXPECT_TRUE(RunUntil([this] { return saves.GetOperation() == Operation::None; })) << saves.popupInfo.body;
        EXPECT_STREQ(g_App->inputManager->GetFocus(), "Main");
        return saves.GetResult();
    }

    // Returns the whole stored file with its header, under the upper-case form of the name set in
    // the fixture. With a profile directory set the file lies elsewhere, and the one test that
    // does so ignores the returned bytes.
    Bytes SaveOnce()
    {
        EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, kSaving, kSaved}), MC_RESULT::SaveCompleted);
        return app.saves.Read("GAMEDATA");
    }

    // Members are built in this order: the next one dereferences g_App as soon as it is
    // initialised, so app has to stay first.
    TestPopups app;
    ZRMemCard& saves = *g_App->memCard;
    Bytes buffer = Bytes(6144);
};

TEST_F(Saves, ASaveMadeThroughTheDialogsHasItsExactBytesAndLoadsBack)
{
    const Bytes data = buffer;
    // The player is asked before the missing file is noticed, so one agreement comes even with
    // nothing stored.
    EXPECT_EQ(Run(Operation::Load, {kAgreeToLoad}), MC_RESULT::NoFile);
    EXPECT_STREQ(saves.popupInfo.title, "Load Game");

    disc::ByteWriter expected;
    // Four words and 16 zeros make a header of 32 bytes. The data then runs from offset 32 to
    // 6176, and padding fills the file up to 16384, the 0x4000 of the second word.
    expected.U32(0x473932ED).U32(0x4000).U32(0).U32(7200).Zeros(16).Raw(data).PadTo(16384);
    EXPECT_EQ(SaveOnce(), expected.Data());
    EXPECT_EQ(app.saves.Read("banner.bin").size(), 0x60A0u + 4 * 0x1200);

    // Assigning the same size keeps the vector's storage, so the pointer given to SetBuffer stays
    // valid. A larger size could move it.
    buffer.assign(6144, 0);
    saves.skipLoadConfirmation = true;
    EXPECT_EQ(Run(Operation::Load, {kLoading, kLoaded}), MC_RESULT::LoadCompleted);
    EXPECT_EQ(buffer, data);
}

TEST_F(Saves, AnEncipheredAndCompressedSaveOfAProfileLoadsBack)
{
    const Bytes data = buffer;
    saves.container = {.cipher = _EncryptType::Helix, .compression = _CompressType::Zlib};
    String::Copy(saves.profileDirectory, "Profile");
    // Starts at 1 so that the 0 below proves that the header is cleared even when there is no
    // file.
    SaveHeader header{.totalSize = 1};
    // The service holds the address of a local, so every header read must be over before the test
    // body ends; Run sees to that by waiting.
    saves.headerDestination = &header;
    EXPECT_EQ(Run(Operation::GetHeader), MC_RESULT::HeaderNoFile);
    EXPECT_EQ(header.totalSize, 0u);

    SaveOnce();
    EXPECT_EQ(Run(Operation::GetHeader), MC_RESULT::HeaderRead);
    EXPECT_EQ(header.totalSize, 7200u);
    EXPECT_EQ(header.encipheredSize, 6144u);
    EXPECT_EQ(header.compressed, 1u);
    buffer.assign(6144, 0);
    EXPECT_EQ(Run(Operation::Load, {kAgreeToLoad, kLoading, kLoaded}), MC_RESULT::LoadCompleted);
    EXPECT_EQ(buffer, data);

    // One byte less than the 32-byte header, so the file is found but its header cannot be read: a
    // failure, not a missing file.
    app.saves.Write("Profile/GAMEDATA", Bytes(31));
    EXPECT_EQ(Run(Operation::GetHeader), MC_RESULT::HeaderFailed);
    Run(Operation::DeleteProfile, {{"delete the data?", "Yes"}, {"Delete Completed", "Ok"}});
    EXPECT_FALSE(app.saves.Has("Profile"));
}

TEST_F(Saves, NoCancelsAndChangesNothing)
{
    const Bytes stored = SaveOnce();
    // The nines tell both mistakes apart: a save that went through would put them in the file, and
    // a load would wipe them from the buffer.
    buffer.assign(6144, 9);
    EXPECT_EQ(Run(Operation::Save, {{"Save  to", "No"}, {"Saving Cancelled.", "Ok"}}), MC_RESULT::SaveCancelled);
    EXPECT_EQ(Run(Operation::Load, {{"load the", "No"}, {"Loading Cancelled.", "Ok"}}), MC_RESULT::LoadCancelled);
    EXPECT_EQ(Run(Operation::Delete, {{"delete the", "No"}, {"Deleting Cancelled.", "Ok"}}),
              MC_RESULT::DeleteCancelled);
    EXPECT_EQ(buffer, Bytes(6144, 9));
    EXPECT_EQ(app.saves.Read("GAMEDATA"), stored);
}

TEST_F(Saves, ADamagedSaveLeavesTheBufferAlone)
{
    const Bytes good = SaveOnce();
    Bytes flipped = good;
    // Offset 100 is past the header, at data index 68, so one wrong bit in the data alone must be
    // noticed.
    flipped[100] ^= 1;
    buffer.assign(6144, 9);

    const struct {
        Bytes file;
        uint32_t capacity;
        std::vector<Step> steps;
    } cases[] = {
        {flipped, 6144, {kAgreeToLoad, kLoading, kCorrupt}},
        {good, 6143, {kAgreeToLoad, kLoading, kCorrupt}},
        {Bytes(), 6144, {kAgreeToLoad, kCorrupt}},
        {Bytes(512001), 6144, {kAgreeToLoad, kCorrupt}},
    };
    for (const auto& c : cases) {
        app.saves.Write("GAMEDATA", c.file);
        // The second case has an intact file and lacks a single byte of room, which must be
        // refused before anything is copied.
        saves.SetBuffer(buffer.data(), c.capacity);
        // Detect answers for the device, not for the file on it, so a damaged save changes nothing
        // here.
        EXPECT_EQ(Run(Operation::Detect), MC_RESULT::DevicePresent);
        EXPECT_EQ(Run(Operation::Load, c.steps), MC_RESULT::Corrupt) << c.file.size();
        EXPECT_EQ(buffer, Bytes(6144, 9));
    }
}

TEST_F(Saves, ACutSaveIsDeletedOnlyAfterTwoAgreements)
{
    const Step offer = {"data is corrupted", "Delete File"};
    const struct {
        std::vector<Step> steps;
        bool kept;
    } cases[] = {
        {{kLoading, {"data is corrupted", "Continue without loading"}}, true},
        {{kLoading, offer, {"delete the data?", "No"}}, true},
        {{kLoading, offer, {"delete the data?", "Yes"}, {"being deleted"}, {"Delete Completed", "Ok"}}, false},
    };
    // Half of a full save's 16384 bytes. Unlike the damaged files above, this one gets a dialog
    // that offers to delete it.
    app.saves.Write("GAMEDATA", Bytes(8192));
    saves.skipLoadConfirmation = true;
    // The file is written once, before the loop, so the case that deletes it has to be the last.
    // Each way out ends in LoadGivenUp, even when the file has been deleted.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(Operation::Load, c.steps), MC_RESULT::LoadGivenUp);
        EXPECT_EQ(app.saves.Has("GAMEDATA"), c.kept);
    }
}

TEST_F(Saves, WithoutRoomThePlayerGoesOnOrLeaves)
{
    const Step goOn = {"Create 1 blocks of free space", "Continue without saving"};
    EXPECT_EQ(Run(Operation::StartupCheck), MC_RESULT::StartupCheckPassed);
    host::SetSystemMemoryQuota({.blocks = 0});
    EXPECT_EQ(Run(Operation::StartupCheck, {goOn}), MC_RESULT::NoRoom);
    EXPECT_STREQ(saves.popupInfo.title, "Save Game Alert");
    EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, goOn}), MC_RESULT::NoRoom);

    // Nobody can make a folder where a file is.
    std::filesystem::remove(app.saves.Path());
    std::filesystem::copy_file(app.data.PathOf("textures/SaveIcon.tex"), app.saves.Path());
    // Back to the default quota, so that the blocked folder is the one cause of the failure.
    host::SetSystemMemoryQuota({});
    EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, {"no more available space", "Continue without saving"}}),
              MC_RESULT::NoRoom);
    std::filesystem::remove(app.saves.Path());

    // A save consists of two files, the data and banner.bin, so one is too few.
    host::SetSystemMemoryQuota({.files = 1});
    const std::vector<Step> leave = {kAgreeToSave, {"Either move data", "Return to the Wii Menu"}};
    // The answer ends the program in the middle of Run, so the cause of the ending is checked and
    // not a result.
    EXPECT_EQ(host::Run([&] { Run(Operation::Save, leave); }).cause, host::Ending::Cause::ReturnToMenu);
}

TEST_F(Saves, WithRoomForTheSaveButNotItsBannerTheWriteFailsAndIsRetriedOrGivenUp)
{
    // In blocks of 16384 bytes the save takes 1 and the banner, with its 43168 bytes, takes 3. Two
    // blocks satisfy the startup check but not the write; the four set further down hold both.
    host::SetSystemMemoryQuota({.blocks = 2});
    EXPECT_EQ(Run(Operation::StartupCheck), MC_RESULT::StartupCheckPassed);
    const Step failed = {"Saving failed. Retry?"};
    // Retry goes back to the first question, so the agreement is listed twice.
    EXPECT_EQ(Run(Operation::Save,
                  {kAgreeToSave, kSaving, {failed.text, "Retry"}, kAgreeToSave, kSaving, {failed.text, "Cancel"}}),
              MC_RESULT::SaveFailed);
    EXPECT_FALSE(app.saves.Has("GAMEDATA") || app.saves.Has("banner.bin"));

    host::SetSystemMemoryQuota({.blocks = 4});
    EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, kSaving, kSaved}), MC_RESULT::SaveCompleted);
}

TEST_F(Saves, AFailedWriteKeepsTheOldSaveAndCanBeRetried)
{
    const Bytes old = SaveOnce();

    buffer.assign(6144, 9);
    // Driven by hand and not through Run, because the fault has to be set between two dialogs:
    // after the agreement and while the saving message is up.
    saves.SetOperation(Operation::Save);
    Expect(kAgreeToSave);
    Expect(kSaving);
    host::SetSystemMemoryFault(NAND_RESULT_MAXBLOCKS);
    // With an older save in place the message speaks of overwriting; without one, as in the test
    // above, it speaks of saving.
    Expect({"Overwrite failed. Retry?", "Retry"});
    EXPECT_EQ(app.saves.Read("GAMEDATA"), old);
    host::SetSystemMemoryFault(NAND_RESULT_OK);
    // Index 32 is the first byte after the header, so a 9 there shows that the new buffer was
    // stored.
    EXPECT_EQ(SaveOnce()[32], 9);
}

TEST_F(Saves, DamagedSystemMemoryFailsEveryOperation)
{
    const Bytes old = SaveOnce();
    const Step damaged = {"has been damaged", "Ok"};
    // Set after a good save, so that the operations have a file to fail on; a load without one
    // would end in NoFile.
    host::SetSystemMemoryFault(NAND_RESULT_CORRUPT);
    EXPECT_EQ(Run(Operation::Delete, {{"delete the data?", "Yes"}, {"Delete failed.", "Ok"}}), MC_RESULT::DeleteFailed);
    EXPECT_EQ(Run(Operation::Load, {kAgreeToLoad, kLoading, damaged}), MC_RESULT::LoadFailed);
    EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, kSaving, damaged}), MC_RESULT::SaveFailed);
    EXPECT_EQ(app.saves.Read("GAMEDATA"), old);
}

TEST_F(Saves, TheWorkerNeverMeetsTheDiscErrorScreen)
{
    host::SetDiscCondition(host::DiscCondition::Ejected);
    // A folder with the name of the save file makes the write fail.
    app.saves.MakeFolder("GAMEDATA");
    const uint32_t framesDrawn = g_App->display->GetFrameCount();
    EXPECT_EQ(Run(Operation::Save, {kAgreeToSave, kSaving, {"Overwrite failed.", "Cancel"}}), MC_RESULT::SaveFailed);
    // The fixture's frames leave this count alone, so a rise would mean that something drew frames
    // of its own, as a disc-error screen does.
    EXPECT_EQ(g_App->display->GetFrameCount(), framesDrawn);
}

TEST_F(Saves, ATimedMessageStaysTwoSecondsOrUntilAButton)
{
    for (const bool waitForButton : {false, true}) {
        saves.waitForButton = waitForButton;
        saves.SetOperation(Operation::Save);
        Expect(kAgreeToSave);
        const host::Ticks start = host::Now();
        Tap("Return");
        Expect({"Save Completed"});
        // The four frames of Tap are about 0.07 seconds, which the tolerance covers in both cases.
        EXPECT_NEAR(host::TicksToSeconds(host::Now() - start), waitForButton ? 0.1 : 2.0, 0.1);
        // Asking for the operation that is already running does not start it over: the open dialog
        // is answered and no new question follows. The controller tests rely on this too.
        Run(Operation::Save, {kSaved});
    }
}

TEST_F(Saves, AnOperationThatReplacesAnotherWaitsItsTurn)
{
    saves.SetOperation(Operation::Save);
    Expect(kAgreeToSave);
    // The save has been agreed to but not finished, so its remaining dialogs come before the first
    // one of the load.
    EXPECT_EQ(Run(Operation::Load, {kSaving, kSaved, kAgreeToLoad, kLoading, kLoaded}), MC_RESULT::LoadCompleted);
    SaveOnce();
}

TEST_F(Saves, ThePowerButtonLetsASaveFinish)
{
    const auto play = [this] {
        saves.SetOperation(Operation::Save);
        Expect(kAgreeToSave);
        Expect(kSaving);
        host::RunCommand("power");
        // Ten frames are far less than the two seconds of a timed message. If the program did not
        // end within them, the lambda would return and the cause would differ.
        for (int frame = 0; frame < 10; ++frame)
            Frame();
    };
    EXPECT_EQ(host::Run(play).cause, host::Ending::Cause::PowerOff);
    EXPECT_EQ(app.saves.Read("GAMEDATA").size(), 16384u);
}

TEST_F(Saves, ThePowerButtonAnswersNoQuestionWithYes)
{
    app.saves.Write("GAMEDATA", "old");
    const auto play = [this] {
        saves.SetOperation(Operation::Delete);
        // No answer is given, so the question is still open when the power button is pressed.
        Expect({"delete the data?"});
        host::RunCommand("power");
        host::SetDiscCondition(host::DiscCondition::Ejected);
        g_App->fileIO->Update(0);  // the disc-error screen, where nothing serves the popup
    };
    EXPECT_EQ(host::Run(play).cause, host::Ending::Cause::PowerOff);
    // The ending must not wait for the dialog or for the disc to come back.
    EXPECT_LT(host::Now(), host::kTicksPerSecond);
    EXPECT_EQ(app.saves.ReadText("GAMEDATA"), "old");
}

TEST_F(Saves, ShutdownJoinsTheWorkerAfterAnAgreedWrite)
{
    saves.SetOperation(Operation::Save);
    Expect(kAgreeToSave);
    saves.Shutdown();
    // After Shutdown the service reports that it has nothing to run, yet the agreed save is
    // complete on the storage.
    EXPECT_FALSE(saves.Update());
    EXPECT_EQ(app.saves.Read("GAMEDATA").size(), 16384u);
}

TEST_F(Saves, TheControllerCheckInsistsOnARemote)
{
    g_App->inputManager->pads[0].active = true;
    host::RunCommand("unplug 1");
    Frame();
    saves.SetOperation(Operation::ControllerCheck);
    Expect({"Wii Remote of player 1 have been interrupted"});
    EXPECT_STREQ(saves.popupInfo.title, "Controller Alert");
    EXPECT_FALSE(saves.controllerCheckPassed);

    host::RunCommand("plug 1");
    Frame();
    EXPECT_EQ(Run(Operation::ControllerCheck, {{"interrupted", "Ok"}}), MC_RESULT::ControllerCheckPassed);
    EXPECT_TRUE(saves.controllerCheckPassed);
}

TEST_F(Saves, TheControllerCheckInsistsOnANunchuk)
{
    g_App->inputManager->pads[0].active = true;
    Frame();
    host::GetRemote(0).SetExtension(WPADDevice::Core);
    Frame();
    saves.SetOperation(Operation::ControllerCheck);
    // Accepting without plugging the Nunchuk in brings the same demand back, which the next step
    // checks.
    Expect({"Player 1, Please Connect the Nunchuk", "Ok"});
    Expect({"Connect the Nunchuk"});

    host::GetRemote(0).SetExtension(WPADDevice::Nunchuk);
    EXPECT_EQ(Run(Operation::ControllerCheck, {{"Connect the Nunchuk", "Ok"}}), MC_RESULT::ControllerCheckPassed);
    EXPECT_FALSE(g_App->inputManager->pads[0].extensionCheck);

    // Without a player the remote passes as it is, and the alerts still hear of a change to it.
    g_App->inputManager->pads[0].active = false;
    g_App->inputManager->pads[0].extensionCheck = true;
    EXPECT_EQ(Run(Operation::ControllerCheck), MC_RESULT::ControllerCheckPassed);
    EXPECT_TRUE(g_App->inputManager->pads[0].extensionCheck);
}

TEST_F(Saves, AnAlertThatOutlastsAnOperationKeepsTheControllers)
{
    ZRInputManager& input = *g_App->inputManager;
    input.SetControllerPopupInfo(app.frame, app.cursor);
    input.alertChecksEnabled = true;
    saves.SetOperation(Operation::GetHeader);
    Frame();
    input.SetNumberJoypadsInUse(2);  // and there is no second player yet
    // Run would not do here, since it expects the focus back at "Main" while the alert still holds
    // it.
    ASSERT_TRUE(RunUntil([&] { return saves.GetOperation() == Operation::None; }));
    ASSERT_FALSE(input.alerts.IsIdle());

    host::RunCommand("plug 2");
    Tap("Space");
    EXPECT_TRUE(RunUntil([&] { return input.alerts.IsIdle(); }));
    EXPECT_STREQ(input.GetFocus(), "Main");
}

TEST_F(Saves, TheDialogsAreInTheGamesLanguageOrElseInEnglish)
{
    g_AppSettings.language = "german";
    g_App->system->SetLanguage();
    // The dialog text is compared as bytes, and "ö" is one byte in Latin-1 but two in UTF-8, so
    // the expected text is converted.
    Run(Operation::Load, {{"Möchtest du die Daten (Spiel)"_latin1, "Nein"}, {"Laden abgebrochen.", "OK"}});
    EXPECT_STREQ(saves.popupInfo.title, "Laden");

    g_AppSettings.language = "japanese";
    g_App->system->SetLanguage();
    Run(Operation::Load, {kAgreeToLoad});
    EXPECT_STREQ(saves.popupInfo.title, "Load Game");
}

TEST_F(Saves, EveryMessageFitsTheScreenInEveryLanguage)
{
    for (const SaveMessageEntry& entry : ZRMemCardMsg) {
        for (const char* text : entry.text.texts) {
            _PopupInfo info;
            // A surplus argument is ignored by snprintf, so texts with and without a name can
            // share this call. A missing text shows the name alone.
            std::snprintf(info.body, sizeof info.body, text ? text : "%s", "Giocatore");
            g_App->popups->DisplayPopup(ZRMemCard::kPopupName, info);
            EXPECT_LT(g_App->font->GetWidestLine(), 580) << info.body;
            EXPECT_LT(g_App->font->GetLastLineCount(), ZRFont::kMaxLines) << info.body;
            g_App->font->Render(true);
        }
    }
}

TEST(SaveMessages, EveryTranslationTakesTheArgumentsOfTheEnglishText)
{
    const auto directives = [](std::string_view text) { return std::count(text.begin(), text.end(), '%'); };
    for (const SaveMessageEntry& entry : ZRMemCardMsg) {
        const char* const english = entry.text.texts[0];
        for (const char* text : entry.text.texts) {
            // An entry has either a text for every language or none at all, which also keeps the
            // count below from reading a null English text.
            ASSERT_EQ(text == nullptr, english == nullptr);
            if (text) {
                EXPECT_EQ(directives(text), directives(english)) << text;
            }
        }
    }
}

}  // namespace
