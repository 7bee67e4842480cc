/*
 * Runs the game on a copy of the sample disc whose scenes and scripts a test writes anew, and
 * judges it by its exit status, its error output, its pictures and its save folder. OwnGame makes
 * the copy and points the game to it, and GameThatSaves adds a script that asks for a save when a
 * key is tapped. A test first writes the world, then damages the disc or the save folder if it
 * means to, and then plays a script of timed commands. Runs of one test share a folder, so a later
 * run finds what an earlier one left.
 */
#include "tests/support/Playthrough.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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
        // Counts in half seconds from 3 s on. For 5 seconds, half goes from 6 to 9 and A is
        // pressed at 3, 3.5, 4 and 4.5 s; the picture follows at 5 s and the power goes at 5.2 s.
        for (int half = 6; half < 2 * seconds; ++half)
            script += std::to_string(half / 2.0) + " tap Return\n";
        script += std::to_string(seconds) + " shot end.png\n" + std::to_string(seconds + 0.2) + " power\n";
        const Playthrough::Result result = game.Play(script);
        EXPECT_EQ(result.status, 0);
        return result.errors;
    }

    // Has to stay ahead of disc, whose initializer uses its folder.
    Playthrough game;
    const disc::DiscFolder disc{game.folder.Path("disc")};
};

TEST_F(OwnGame, ASecondRunReadsBackWhatTheFirstSaved)
{
    // Both runs get the same objects, with both variables at 0. The 7 and the 5 that the second
    // run waits for can therefore come only from what the first one saved.
    const auto write = [this](const auto& addScript) {
        Scene global("G_Start");
        global.Add("options").Var("volume", 0);
        global.Add("progress").Var("level", 0);
        addScript(global);
        WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {global});
    };

    // The buffer is saved last, so that it holds the checkpoint and the settings. The A that is
    // pressed all along answers the question that the save asks.
    write([](Scene& global) {
        global.On("onLoad",
                  {Timeline({
                      At(0.1f, {Set(Of("progress", "level"), 7), Do("IO_SAVE_CHECKPOINT")}),
                      At(0.2f, {Set(Of("options", "volume"), 5), Do("IO_SAVE_SETTINGS", ObjectNamed("options"))}),
                      At(5.0f, {Do("IO_SAVE_BUFFER")}),
                  })});
    });
    EXPECT_EQ(PressAUntil(16), "");

    // A chain in which a link waits for what the one before it brings: the loaded level lets the
    // settings load, the loaded volume lets the buffer load, and the callback turns the background
    // green. A green last picture thus vouches for the whole chain.
    write([](Scene& global) {
        global.On("onLoad", {After(0.1f, {Do("IO_LOAD_GAME")})});
        // These conditions are looked at again and again and stay true once met, so Once keeps a
        // load from being started anew each time.
        global.On("always", {
                                If(Of("progress", "level") == 7, {Once({Do("IO_LOAD_SETTINGS", kNobody, 1)})}),
                                If(Of("options", "volume") == 5, {Once({Do("IO_LOAD_BUFFER", 1)})}),
                                If(Ask("IS_CALLBACK_TYPE", 1), {Do("SET_BACKGROUND_COLOR", 0, 200, 0, 255)}),
                            });
    });
    EXPECT_EQ(PressAUntil(17), "");
    EXPECT_TRUE(IsNearRgb(LoadPng(game.folder.Path("end.png")).At(320, 200), {0, 200, 0, 255}));
}

/// A game that asks to save its buffer a tenth of a second after Minus is pressed. It is ready for that from 4.5 s on.
struct GameThatSaves : OwnGame {
    GameThatSaves()
    {
        // The scripts below press this button with Escape, and A with Return.
        constexpr int kMinus = 11;
        Scene global("G_Start");
        // The tests that open the home menu with H or unplug the controller need both of these
        // enabled.
        global.On("onLoad", {After(0.1f, {Do("WII_ENABLE_HOME_MENU", 1), Do("PAD_ENABLE_DISCONNECT", 1)})});
        global.On("always", {If(Ask("IF_BUTTON_PRESSED", kMinus), {After(0.1f, {Do("IO_SAVE_BUFFER")})})});
        WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {global});
    }

    /// Answers whether there is a save afterwards.
    bool Play(const std::string& script) const
    {
        // Expects a run without any message. A test that waits for one has to call game.Play
        // itself and start its script with the same first tap.
        const Playthrough::Result result = game.Play("3 tap Return\n" + script);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, "");
        return std::filesystem::exists(game.folder.Path("saves/GAMEDATA"));
    }

    /// Closes the window at `seconds`, and expects the program to be gone a fifth of a second later.
    bool CloseAt(double seconds, const std::string& script) const
    {
        // The picture is a probe: a program that still ran at that time would write it. Closing at
        // 5.3 s puts it at 5.5 s.
        const bool saved =
            Play(script + std::to_string(seconds) + " power\n" + std::to_string(seconds + 0.2) + " shot late.png\n");
        EXPECT_FALSE(std::filesystem::exists(game.folder.Path("late.png")));
        return saved;
    }
};

TEST_F(GameThatSaves, ClosingTheWindowFinishesASaveThatWasAgreedTo)
{
    // Escape at 4.5 s brings the question at about 4.6 s, and Return at 5 s agrees to it. The full
    // size, checked next, shows that the save was not cut short by the closing.
    ASSERT_TRUE(CloseAt(5.3, "4.5 tap Escape\n5 tap Return\n"));
    EXPECT_EQ(std::filesystem::file_size(game.folder.Path("saves/GAMEDATA")), 16384u);
}

TEST_F(GameThatSaves, ClosingTheWindowAtAQuestionUnderAnAlertEndsAtOnce)
{
    // The question has had no answer when the alert comes over it, so there must be no save, and
    // neither of the two may hold up the end.
    EXPECT_FALSE(CloseAt(5.3, "4.5 tap Escape\n5 unplug 1\n"));
}

TEST_F(GameThatSaves, AQuestionThatComesWhileTheHomeMenuOpensWaitsForIt)
{
    // The A that leaves the menu must not count as a Yes, and the question must still take one afterwards.
    const std::string throughTheMenu = "4.5 tap Escape\n4.53 tap H\n5.2 tap Return\n";
    // The question falls due at about 4.6 s, while the menu that H called at 4.53 s is opening.
    // The run without a second Return has to come first: a save left by the other would still be
    // there and make this check fail.
    EXPECT_FALSE(CloseAt(6.2, throughTheMenu));
    EXPECT_TRUE(CloseAt(6.5, throughTheMenu + "6.2 tap Return\n"));
}

TEST_F(GameThatSaves, ASaveBeyondTheLimitOfAFilesSizeFailsAndLeavesNothing)
{
    // Half of the 16384 bytes of a save, so the write fails midway. The folder must then hold
    // neither the save nor a part of it.
    game.fileSizeLimit = 8192;
    EXPECT_FALSE(Play("4.5 tap Escape\n5 tap Return\n8 power\n"));
    EXPECT_TRUE(std::filesystem::is_empty(game.folder.Path("saves")));
}

TEST_F(GameThatSaves, ASaveWithoutItsBannerTakesThePlaceOfWhatSystemMemoryCouldNotHold)
{
    namespace fs = std::filesystem;
    const fs::path saves = game.folder.Path("saves");
    const fs::path place = saves / "GAMEDATA";
    // The kinds are things that a careless read of the old save would not get through: a pipe
    // without a writer blocks whoever opens it, and /dev/zero has no end. The lambdas capture
    // nothing, since they are kept as plain function pointers, and so are handed the place.
    const std::pair<const char*, void (*)(const fs::path&)> kinds[] = {
        {"a file larger than all of system memory",
         [](const fs::path& place) {
             // resize_file needs a file that exists. The stream creates it and is closed again at
             // the end of this statement.
             std::ofstream{place};
             fs::resize_file(place, uint64_t{1} << 30);
         }},
        {"a pipe", [](const fs::path& place) { ASSERT_EQ(mkfifo(place.c_str(), 0600), 0); }},
        {"a link to a device", [](const fs::path& place) { fs::create_symlink("/dev/zero", place); }},
    };
    for (const auto& [kind, make] : kinds) {
        fs::create_directories(saves);
        make(place);
        EXPECT_TRUE(Play("4.5 tap Escape\n5 tap Return\n9 power\n")) << kind;
        // symlink_status does not follow a link, so a link that was written through instead of
        // replaced would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place))) << kind;
        EXPECT_TRUE(fs::exists(saves / "banner.bin")) << kind;
        // The next kind needs the place free. For a link this removes the link and not the device.
        fs::remove_all(saves);
    }
}

TEST_F(GameThatSaves, AFolderInThePlaceOfTheSaveIsNeitherSavedOverNorEmptied)
{
    game.folder.Write("saves/GAMEDATA/KEEP", "what the folder holds");
    // The run is expected to report the folder and still end with status 0, so Play of the
    // fixture, which allows no message, will not do.
    const Playthrough::Result result = game.Play("3 tap Return\n4.5 tap Escape\n5 tap Return\n9 power\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "cornerbeat: GAMEDATA: cannot be opened in the save folder\n");
    EXPECT_EQ(game.folder.ReadText("saves/GAMEDATA/KEEP"), "what the folder holds");
}

TEST_F(GameThatSaves, DraftsThatWereCutOffAreClearedAtTheNextStartAndCountForNothing)
{
    constexpr int kMoreThanTheFilesOfATitle = 4100;
    // If drafts counted as files of the title, this many would leave no room for the new save.
    for (int draft = 0; draft < kMoreThanTheFilesOfATitle; ++draft)
        game.folder.Write("saves/.draft-" + std::to_string(draft), "");
    // A draft in a subfolder has to go as well, while the subfolder and the pipe, which are not
    // drafts, have to stay.
    game.folder.Write("saves/Profile/.draft-A", disc::Bytes(16384));
    ASSERT_EQ(mkfifo(game.folder.Path("saves/PIPE").c_str(), 0600), 0);

    EXPECT_TRUE(Play("4.5 tap Escape\n5 tap Return\n9 power\n"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.folder.Path("saves")))
        names.push_back(entry.path().lexically_relative(game.folder.Path("saves")));
    EXPECT_THAT(names, testing::UnorderedElementsAre("GAMEDATA", "banner.bin", "PIPE", "Profile"));
}

TEST_F(GameThatSaves, AFolderThatTakesNoSavesIsNamedOnce)
{
    // With a plain file of this name, nothing can be created below it. The reason at the end of
    // the message is left open, but a single line break shows that it came once.
    game.folder.Write("saves", "a file, where the folder should be");
    const Playthrough::Result result = game.Play("3 tap Return\n4.5 tap Escape\n5 tap Return\n9 power\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.errors, testing::StartsWith("cornerbeat: cannot write saves in \"" + game.folder.Path("saves")));
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
}

/// A small file system of its own at `folder`, for as long as this lasts. It needs the right to mount one.
/// Mounting takes the right to administer the system. Without it, this test process takes that right in a user and
/// mount namespace of its own, which the game it starts shares. Call it while the process has one thread.
bool TakeTheRightToMount()
{
    // Both ids are read before unshare, because in the new namespace they have no mapping yet and
    // would read as the overflow id.
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto write = [](const char* file, const std::string& text) { return bool(std::ofstream(file) << text); };
    // The order matters: without rights outside the namespace, gid_map can be written only after
    // setgroups is denied. A user with id 1000 writes "0 1000 1", which makes that one id root
    // inside.
    return write("/proc/self/setgroups", "deny") && write("/proc/self/uid_map", "0 " + uid + " 1") &&
           write("/proc/self/gid_map", "0 " + gid + " 1");
}

class SmallFolder {
public:
    explicit SmallFolder(const std::string& folder) : m_folder(folder)
    {
        std::filesystem::create_directories(folder);
        // Tries to mount with the rights at hand first. Once the process has moved into its own
        // namespace, a later SmallFolder succeeds at this first try and does not move again.
        m_mounted = Mount() || (TakeTheRightToMount() && Mount());
    }
    // The destructor unmounts, so a copy would take the file system away from under the other.
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;
    ~SmallFolder()
    {
        // MNT_DETACH takes the folder out of the tree at once, even if something in it is still
        // open. What was saved goes with it, and the next SmallFolder on the same path starts
        // empty.
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }

    bool Mounted() const { return m_mounted; }

    /// Takes what room is left with a file of its own.
    void Fill() const
    {
        std::ofstream filler(m_folder + "/FILLER", std::ios::binary);
        const std::string block(4096, 'f');
        // The flush makes a block reach the file system before the next is tried, so the loop ends
        // at the first that finds no room. At 1 MiB in all that is after at most 256 blocks.
        while (filler.write(block.data(), std::ssize(block)).flush())
            continue;
    }

private:
    bool Mount() const { return mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=1m") == 0; }

    std::string m_folder;
    bool m_mounted = false;
};

TEST_F(GameThatSaves, AFolderTooFullForASaveIsNamedOnceAndKeepsTheOld)
{
    const std::string script = "3 tap Return\n4.5 tap Escape\n5 tap Return\n9 power\n";
    const std::string full =
        "cornerbeat: cannot write saves in \"" + game.folder.Path("saves") + "\": No space left on device\n";
    // In a user namespace of its own the game counts as root, whose home it cannot write its shader cache to.
    game.environment["XDG_CACHE_HOME"] = game.folder.Path("cache");
    for (const bool withOldSave : {false, true}) {
        const SmallFolder saves(game.folder.Path("saves"));
        ASSERT_TRUE(saves.Mounted()) << "a small file system cannot be mounted for the saves: " << std::strerror(errno);
        std::vector<uint8_t> old;
        if (withOldSave) {
            // This run has room and makes the old save. Its bytes are read before the folder is
            // filled, for the comparison at the end.
            ASSERT_EQ(game.Play(script).errors, "");
            old = game.folder.Read("saves/GAMEDATA");
        }

        // An old save leaves room enough for the new one, but only once it has made way for it.
        saves.Fill();
        const Playthrough::Result result = game.Play(script);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, full) << withOldSave;
        // A failed save must leave the old one byte for byte, or no file at all where there was
        // none.
        if (withOldSave)
            EXPECT_EQ(game.folder.Read("saves/GAMEDATA"), old);
        else
            EXPECT_FALSE(std::filesystem::exists(game.folder.Path("saves/GAMEDATA")));
    }
}

TEST_F(OwnGame, RunsOnWithoutItsTexts)
{
    WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {});
    // PressAUntil also expects status 0, so the missing file is to be reported without ending the
    // run.
    std::filesystem::remove(disc.PathOf("strings/English.str"));
    EXPECT_THAT(PressAUntil(5), testing::ContainsRegex("ENGLISH.STR: "));
}

TEST_F(OwnGame, ASceneChangeThatCannotBeMadeIsReportedOnce)
{
    // "World_" and 58 letters make 64 characters, so the longest name allowed has 63.
    const std::string name(58, 'S');  // with "World_" one longer than a name may be
    Scene global("G_Start");
    // The script asks for the change over and over, and the comparison with the whole output shows
    // that one report is made.
    global.On("always", {Do("CHANGE_SCENE", name)});
    WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {global});
    EXPECT_EQ(PressAUntil(5), "cornerbeat: the scene \"" + name +
                                  "\" cannot be changed to: its name is too long for the name of its script\n");
}

TEST_F(OwnGame, AFileThatTheGameKeepsAskingForIsReportedOnce)
{
    Scene global("G_Start");
    // One file is not there and the other is there but damaged, and both are asked for repeatedly.
    // The expected text fixes the order of the reports too.
    global.On("always", {Do("LOAD_EXTRA_DATA", "Nowhere", ""), Do("LOAD_EXTRA_DATA", "Zeros", "")});
    WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {global});
    disc.Write("textures/Zeros.tex", disc::Bytes(4096));
    // The disc's folder is the data path, so a missing file is named where it was looked for.
    const std::string data = game.folder.Path("disc") + "/DATA_WII/";
    EXPECT_EQ(PressAUntil(5), "cornerbeat: " + data + "TEXTURES/NOWHERE.TEX: is missing or empty\n" +
                                  "cornerbeat: " + data + "GEOS/.GSE: is missing or empty\n" +
                                  "cornerbeat: Zeros.TEX: the header is shorter than its entries\n");
}

TEST_F(OwnGame, ADiscThatCannotStartIsRefusedWithWhatItLacks)
{
    namespace fs = std::filesystem;
    WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {});
    // In 12 bytes of 0xFF the count of scenes reads as the largest number there is, far more than
    // the file could hold.
    disc.Write("scenes/SceneDB.smf", disc::Bytes(12, 0xFF));
    // The power at 20 s is there for a disc that is not refused. Such a run would end with status
    // 0 and fail the check, not go on without end.
    const Playthrough::Result damaged = game.Play("3 tap Return\n20 power\n");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.errors, "cornerbeat: the disc in \"" + game.folder.Path("disc") +
                                  "\" cannot start: DATA_WII/SCENES/SCENEDB.SMF is damaged: a count is larger than the "
                                  "file allows\n");

    // An empty script counts as missing, like one that is not there. The functions capture nothing
    // and are handed the disc, for the table holds plain function pointers.
    const struct {
        void (*spoil)(const disc::DiscFolder& disc);
        const char* message;
    } cases[] = {
        {[](const disc::DiscFolder& disc) { fs::remove(disc.PathOf("scenes/SceneDB.smf")); },
         "DATA_WII/SCENES/SCENEDB.SMF is missing"},
        {[](const disc::DiscFolder& disc) { fs::remove(disc.PathOf("scripts/G_Start.blo")); },
         "DATA_WII/SCRIPTS/G_START.BLO is missing"},
        {[](const disc::DiscFolder& disc) { disc.Write("scenes/SceneDB.smf", disc::WriteSceneTable({}, "A")); },
         "its start scene \"A\" is not in the scene table DATA_WII/SCENES/SCENEDB.SMF"},
        {[](const disc::DiscFolder& disc) { fs::remove(disc.PathOf("scenes/A.scn")); },
         "DATA_WII/SCENES/A.SCN is missing"},
        {[](const disc::DiscFolder& disc) { disc.Write("scripts/World_A.blo", disc::Bytes()); },
         "DATA_WII/SCRIPTS/WORLD_A.BLO is missing"},
        // last, for it takes everything else too
        {[](const disc::DiscFolder& disc) {
             for (const auto& entry : fs::directory_iterator(disc.PathOf("")))
                 fs::remove_all(entry);
         },
         "DATA_WII/SCENES/SCENEDB.SMF is missing"},
    };
    for (const auto& c : cases) {
        // Writes the world anew to undo the damage of the case before, so that the message names
        // what this case took away.
        WriteWorld(disc, {{"GLOBAL"}, {"A"}}, {});
        c.spoil(disc);
        const Playthrough::Result result = game.Play("3 tap Return\n20 power\n");
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_EQ(result.errors,
                  "cornerbeat: the disc in \"" + game.folder.Path("disc") + "\" cannot start: " + c.message + "\n");
    }
}

}  // namespace
