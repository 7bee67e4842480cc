/*
 * Drives the save device through the file calls that the game uses and compares the result with
 * the host folder behind it. The fixture mounts the device; Save and Load open, transfer and
 * close, while app.saves reads and writes the same folder directly. A new version of a file
 * replaces the old one only at the close, so that is where a late failure shows. Quotas, faults
 * and process limits are set from outside to make single steps fail, and the reason is then read
 * from the device's status.
 */
#include "host/storage/SystemMemory.h"

#include "disc/formats/ByteWriter.h"
#include "host/storage/NAND.h"
#include "platform/storage/HALFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/String.h"
#include "tests/support/TestApp.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

using disc::Bytes;

struct SystemMemory : testing::Test {
    SystemMemory() { files.MountDevice(kSystemMemoryNumber, 0, kSaveDevice, nullptr, 0); }

    /// Saves one block of that byte.
    bool Save(const char* name, uint8_t value)
    {
        // The file is closed before the result is put together, so a failed write does not leave
        // it open. The buffer holds a whole block although 7200 bytes are named, because the
        // device moves the full 16384. It is a temporary that is gone before the close, so nothing
        // may refer to it by then.
        ZR_FP* file = files.Open(kSaveDevice, name, kOpenWrite);
        const bool written = files.Write(file, Bytes(16384, value).data(), 7200) == 7200;
        return files.Close(file) && written;
    }

    int32_t Load(const char* name, int32_t length)
    {
        // A whole block of room, since a request for 7200 bytes can fill more than that.
        Bytes buffer(16384);
        ZR_FP* file = files.Open(kSaveDevice, name, kOpenRead);
        const int32_t result = files.Read(file, buffer.data(), length);
        files.Close(file);
        return result;
    }

    std::vector<std::string> StoredNames() const
    {
        // Lists the top level only, in the order the host gives, which is not defined. The tests
        // therefore compare it with ElementsAre only where a single name should remain. Leftovers
        // of a failed write would show up here as well.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(app.saves.Path()))
            names.push_back(entry.path().filename());
        return names;
    }

    _Device& Device() { return *files.FindDevice(kSaveDevice); }

    // Has to come before the two references, which are bound through g_App.
    TestApp app;
    ZRFileIO& files = *g_App->fileIO;
    ZRMemCard& saves = *g_App->memCard;
};

TEST_F(SystemMemory, MovesWholeBlocks)
{
    ASSERT_TRUE(Save("A", 7));
    EXPECT_EQ(app.saves.Read("A"), Bytes(16384, 7));
    EXPECT_EQ(Load("A", 7200), 7200);

    // Half a block cannot be moved as a block, so the read answers 0 instead of the 8192 bytes
    // that exist.
    app.saves.Write("HALF", Bytes(8192));
    EXPECT_EQ(Load("HALF", 7200), 0);

    // A missing save opens as a record of size 0, not as null as on the disc, and opening it to
    // read creates nothing.
    ZR_FP* missing = files.Open(kSaveDevice, "MISSING", kOpenRead);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->size, 0u);
    files.Close(missing);
    EXPECT_FALSE(app.saves.Has("MISSING"));
}

TEST_F(SystemMemory, AFileOpenedForBothIsChangedInPlace)
{
    app.saves.Write("A", Bytes(32768, 1));
    ZR_FP* file = files.Open(kSaveDevice, "A", kOpenReadWrite);
    // 16384 back from the end of 32768 is the start of the second block. The write names a length
    // of 1 and still replaces that whole block, while the first keeps its ones.
    EXPECT_TRUE(files.Seek(file, -16384, SeekFrom::End));
    files.Write(file, Bytes(16384, 2).data(), 1);
    EXPECT_TRUE(files.Close(file));

    Bytes expected(16384, 1);
    expected.resize(32768, 2);
    EXPECT_EQ(app.saves.Read("A"), expected);
}

TEST_F(SystemMemory, SeeksWithinTheFileToMultiplesOfFourAndARefusedSeekMovesNothing)
{
    const struct {
        int32_t offset;
        SeekFrom whence;
        bool accepted;
        uint32_t position;
    } steps[] = {
        {16384, SeekFrom::Start, true, 16384},    {16386, SeekFrom::Start, false, 16384},
        {32772, SeekFrom::Start, false, 16384},   {32768, SeekFrom::Start, true, 32768},
        {-16384, SeekFrom::Current, true, 16384}, {4, SeekFrom::End, false, 16384},
        {-32768, SeekFrom::End, true, 0},         {16384, SeekFrom::Current, true, 16384},
        {2, SeekFrom::Current, false, 16384},
    };
    Bytes stored(16384, 1);
    stored.resize(32768, 2);
    app.saves.Write("A", stored);
    ZR_FP* file = files.Open(kSaveDevice, "A", kOpenReadWrite);
    for (const auto& step : steps) {
        EXPECT_EQ(files.Seek(file, step.offset, step.whence), step.accepted) << step.offset;
        EXPECT_EQ(file->position, step.position) << step.offset;
    }
    // The walk ended at 16384, so only the second block changes.
    files.Write(file, Bytes(16384, 3).data(), 16384);
    EXPECT_TRUE(files.Close(file));

    std::fill(stored.begin() + 16384, stored.end(), 3);
    EXPECT_EQ(app.saves.Read("A"), stored);
}

TEST_F(SystemMemory, TheFirstSaveWritesTheBanner)
{
    // The title has 33 characters, but its place from 0x20 to 0x60 holds 32 units of two bytes.
    // The first 31 are kept and the last unit is left to the padding, so both final dots are lost.
    String::Copy(saves.shortTitle, "A title of thirty-three letters..");
    String::Copy(saves.comment, "Hi");
    saves.banner.picture.fill(0xBB);
    saves.banner.iconCount = 3;
    saves.banner.icons[2].fill(0xCC);
    ASSERT_TRUE(Save("A", 1));

    disc::ByteWriter expected;
    expected.U32(0x5749424E).U32(0x10).U16(0b10'01'00).PadTo(0x20);
    for (const char c : std::string_view("A title of thirty-three letters"))
        expected.U16(c);
    // The picture starts at 0xA0 and takes 0x6000 bytes, and the icons follow at 0x1200 bytes
    // apiece. Only the third icon was filled, so the first two are expected as zeros.
    expected.PadTo(0x60)
        .U16('H')
        .U16('i')
        .PadTo(0xA0)
        .Raw(Bytes(0x6000, 0xBB))
        .Zeros(2 * 0x1200)
        .Raw(Bytes(0x1200, 0xCC));
    EXPECT_EQ(app.saves.Read("banner.bin"), expected.Data());

    // A banner that exists is left alone, even when its content is no banner at all.
    app.saves.Write("banner.bin", "kept");
    ASSERT_TRUE(Save("A", 2));
    EXPECT_EQ(app.saves.ReadText("banner.bin"), "kept");
}

TEST_F(SystemMemory, AWriteThatIsCutOffOrFailsLeavesTheOldFileWhole)
{
    const Bytes old(16384, 1);
    app.saves.Write("A", old);

    // The old file takes 1 block. The banner needs at least 2, since 0xA0 + 0x6000 is 24736 bytes
    // even without icons, so 3 blocks would be needed and 2 are allowed.
    host::SetSystemMemoryQuota({.blocks = 2});
    EXPECT_FALSE(Save("A", 2)) << "no room for the banner beside the file";
    EXPECT_EQ(app.saves.Read("A"), old);
    host::SetSystemMemoryQuota({});

    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // A file can now grow to 5000 bytes, so a block is cut off partway. The hard limit stays as it
    // was, because lowering it could not be undone without privileges.
    const rlimit tight{5000, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool saved = Save("A", 3) || Save("NEW", 3);
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // could run into it.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    // Neither a partial NEW nor a partial banner is left behind.
    EXPECT_THAT(StoredNames(), testing::ElementsAre("A"));

    ZR_FP* file = files.Open(kSaveDevice, "A", kOpenWrite);
    files.Write(file, Bytes(16384, 4).data(), 16384);
    EXPECT_EQ(app.saves.Read("A"), old) << "the power may go at this moment";
    // Before the close the listing counts the banner, which is already stored, and the old save,
    // but not the pending write.
    files.Refresh(kSaveDevice);
    EXPECT_EQ(files.GetNumFiles(kSaveDevice), 2) << "the save and the banner";
    // The fault is set after the write went well, so it is the close that fails, and it must still
    // not touch the old file.
    host::SetSystemMemoryFault(NAND_RESULT_ECC_CRIT);
    EXPECT_FALSE(files.Close(file));
    EXPECT_EQ(Device().status, MC_RESULT::EccCritical);
    EXPECT_EQ(app.saves.Read("A"), old);
}

TEST_F(SystemMemory, AFileThatCannotBeOpenedToBeWrittenHasARecordThatFailsAndIsToldOfOnce)
{
    // The file inside makes A a folder, which cannot be opened as a file to write.
    app.saves.Write("A/KEEP", "kept");
    testing::internal::CaptureStderr();
    ZR_FP* file = files.Open(kSaveDevice, "A", kOpenWrite);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(told, "cornerbeat: A: cannot be opened in the save folder\n");
    EXPECT_EQ(file->size, 0u);

    Bytes buffer(16384, 1);
    // A caller that does not look at the opened record still gets a failure from the calls that
    // follow, and the folder stays as it was.
    EXPECT_EQ(files.Write(file, buffer.data(), 100), -1);
    EXPECT_EQ(files.Read(file, buffer.data(), 100), -1);
    EXPECT_FALSE(files.Seek(file, 0, SeekFrom::Start));
    EXPECT_FALSE(files.Close(file));
    EXPECT_EQ(app.saves.ReadText("A/KEEP"), "kept");
    EXPECT_THAT(StoredNames(), testing::ElementsAre("A"));
}

TEST_F(SystemMemory, NoNameReachesOutsideTheFolderOrDeletesIt)
{
    const TempFolder other;
    const std::string absolute = other.Write("X", "kept");
    // Climbs out of the save folder and into the other one, which works only while both temporary
    // folders have the same parent.
    const std::string relative = "../" + std::filesystem::path(other.Path()).filename().string() + "/X";
    app.saves.Write("A", "kept");
    // The last three name no file but the folder itself or the root. The delete is asked to take
    // folders whole, so a name let through would cost the entire folder.
    for (const std::string& name : {absolute, relative, std::string(), std::string("."), std::string("/")}) {
        EXPECT_FALSE(Save(name.c_str(), 1)) << name;
        EXPECT_EQ(files.GetFileSizeFromFile(kSaveDevice, name.c_str()), 0u) << name;
        EXPECT_FALSE(files.Delete(kSaveDevice, name.c_str(), true)) << name;
    }
    // The profile is part of the path too, so it is held to the same rule as the name.
    String::Copy(saves.profileDirectory, "..");
    EXPECT_FALSE(Save("B", 1));
    EXPECT_EQ(other.ReadText("X"), "kept");
    EXPECT_THAT(StoredNames(), testing::ElementsAre("A"));
}

TEST_F(SystemMemory, AProfileIsAFolderThatIsListedAndDeletedWhole)
{
    const char* const longName = "A_SCENE_NAME_OF_31_CHARACTERS__";
    // A profile without a folder lists as empty, as it is before its first save.
    files.GetDirectory(kSaveDevice, "Profile");
    EXPECT_EQ(files.GetNumFiles(kSaveDevice), 0);

    String::Copy(saves.profileDirectory, "Profile");
    ASSERT_TRUE(Save(longName, 1));
    // With the scene's save this makes 301 entries, of which the listing holds 256.
    for (int i = 0; i < 300; ++i)
        app.saves.Write("Profile/" + std::string(200, 'Z') + std::to_string(i), "x");
    files.GetDirectory(kSaveDevice, "Profile");
    EXPECT_EQ(files.GetNumFiles(kSaveDevice), 256);
    EXPECT_EQ(files.Exists(kSaveDevice, longName)->size, 16384u);

    // Without the last argument a single file is deleted. The second attempt finds nothing and
    // says so in the status.
    EXPECT_TRUE(files.Delete(kSaveDevice, longName, false));
    EXPECT_FALSE(files.Delete(kSaveDevice, longName, false));
    EXPECT_EQ(Device().status, MC_RESULT::NoFile);
    EXPECT_TRUE(files.Delete(kSaveDevice, "Profile", true));
    // The banner lies beside the profile folders, not in them, so it outlives the profile.
    EXPECT_THAT(StoredNames(), testing::ElementsAre("banner.bin"));
}

TEST_F(SystemMemory, TheRoomCheckCountsTheBannersFileButNotItsBlocksNorTheFileThatASaveReplaces)
{
    // One byte over a block counts as a second block.
    app.saves.Write("OTHER", Bytes(16385));         // 2 blocks
    app.saves.Write("GAMEDATA", Bytes(5 * 16384));  // 5 blocks
    const TempFolder elsewhere;                     // and what system memory cannot hold, which counts for nothing
    std::filesystem::create_symlink(elsewhere.Write("LARGE", Bytes(9 * 16384)), app.saves.Path("LINK"));
    ASSERT_EQ(mkfifo(app.saves.Path("PIPE").c_str(), 0600), 0);
    saves.banner.iconCount = SaveBanner::kMaxIcons;  // 3 blocks, which the write checks
    const struct {
        bool hasBanner;  // of 1 block
        const char* name;
        host::SystemMemoryQuota quota;
        MC_RESULT status;
    } cases[] = {
        // 2 blocks of the save, and 2 files, besides the 7 blocks and 2 files stored
        {false, "NEW", {9, 4}, MC_RESULT::Ok},
        {false, "NEW", {8, 4}, MC_RESULT::LacksBlocks},
        {false, "NEW", {9, 3}, MC_RESULT::LacksFiles},
        // no more blocks than the old file frees, and only the banner's file
        {false, "GAMEDATA", {7, 3}, MC_RESULT::Ok},
        {false, "GAMEDATA", {4, 3}, MC_RESULT::Ok},
        {false, "GAMEDATA", {7, 2}, MC_RESULT::LacksFiles},
        // 2 blocks and 1 file, besides the 8 blocks and 3 files stored
        {true, "NEW", {10, 4}, MC_RESULT::Ok},
        {true, "NEW", {9, 4}, MC_RESULT::LacksBlocks},
        {true, "NEW", {10, 3}, MC_RESULT::LacksFiles},
    };
    // The banner written for the first row that wants one stays for the rows after it, so the rows
    // without a banner have to come first. A check for 16385 bytes asks for 2 blocks. With {9, 4}
    // the 7 stored blocks and these 2 just fit, although the 3 of the banner would not.
    for (const auto& c : cases) {
        if (c.hasBanner)
            app.saves.Write("banner.bin", "b");
        host::SetSystemMemoryQuota(c.quota);
        EXPECT_EQ(files.GetBackEnd().EnoughSpaceNAND(Device(), 16385, c.name), c.status == MC_RESULT::Ok)
            << c.name << ' ' << c.quota.blocks << ' ' << c.quota.files;
        EXPECT_EQ(Device().status, c.status);
    }
    // OTHER, GAMEDATA and the one-byte banner take 2 + 5 + 1 = 8 blocks, which leaves 2 of 10.
    host::SetSystemMemoryQuota({10, 4});
    EXPECT_EQ(files.FreeSpace(kSaveDevice), 2u * 16384);
}

}  // namespace
