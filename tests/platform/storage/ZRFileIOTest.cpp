/*
 * Tests the file layer on the disc device: reads, seeks, names, listings, mounted devices and PAK
 * archives. A read is begun with Read and finished either by WaitForAsyncIOCompletion or by
 * Update, and Close drops one that is still under way. File contents follow a counting pattern, so
 * a byte that lands in the wrong place is noticed. The archive tests build on the same fixture:
 * they store an archive on the disc, mount it and reach its members through the ordinary open and
 * ask calls.
 */
#include "platform/storage/ZRFileIO.h"

#include "disc/formats/PakWriter.h"
#include "host/os/Interrupt.h"
#include "host/os/OSThread.h"
#include "host/storage/DVD.h"
#include "host/storage/DiscDrive.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRThread.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/HALFileIO.h"
#include "platform/storage/PAKArchive.h"
#include "platform/util/Report.h"
#include "tests/support/TestApp.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

namespace {

using disc::Bytes;
using testing::HasSubstr;

// The pattern repeats after 251 bytes, which shares no factor with block sizes such as 32 or 1024,
// so data shifted by a block does not pass for the right data. A part of a file is described by
// where it starts: Counting(10, 100) is what 10 bytes from offset 100 hold.
Bytes Counting(size_t size, size_t first = 0)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((first + i) % 251);
    return bytes;
}

struct DiscFiles : testing::Test {
    ZR_FP* Open(const char* name, uint32_t flags = kOpenRead) { return files.Open(kDiscDevice, name, flags); }

    Bytes Read(ZR_FP* file, int32_t length)
    {
        Bytes bytes(length);
        // A plain read answers with a byte count and an asynchronous one with 1, so both pass
        // here. The wait then finishes the asynchronous one before the buffer is looked at.
        EXPECT_GT(files.Read(file, bytes.data(), length), 0);
        files.WaitForAsyncIOCompletion(file);
        return bytes;
    }

    static Bytes ReadAll(const char* folder, const char* name)
    {
        const FileData data = FileReader::IfListed(kDiscDevice, folder, name).ReadAll();
        return {data.begin(), data.end()};
    }

    TestApp app;
    ZRFileIO& files = *g_App->fileIO;
};

TEST_F(DiscFiles, ReadsOfAnyLengthFillJustTheirBufferAndGoOnFromEachOther)
{
    app.data.Write("a.bin", Counting(300));
    for (const uint32_t flags : {kOpenRead, kOpenRead | kOpenAsync}) {
        ZR_FP* file = Open("a.bin", flags);
        EXPECT_EQ(file->size, 300u);
        EXPECT_EQ(Read(file, 100), Counting(100));
        EXPECT_EQ(Read(file, 10), Counting(10, 100));
        EXPECT_EQ(Read(file, 64), Counting(64, 110));

        // 100 + 10 + 64 bytes are read, so 126 of the 300 are left. A request for 1024 delivers
        // those, leaves the rest of the buffer at zero and stops the position at the end of the
        // file.
        Bytes rest = Counting(126, 174);
        rest.resize(1024);
        EXPECT_EQ(Read(file, 1024), rest);
        EXPECT_EQ(file->position, 300u);
        EXPECT_TRUE(files.Close(file));
    }
}

TEST_F(DiscFiles, TwoReadsInFlightKeepTheirTailsApart)
{
    // The drive moves multiples of 32 bytes, so 50 bytes are 32 for the caller's buffer and a tail
    // of 18 that goes through a buffer of the file layer's own. If both reads used the same one,
    // the second would spoil the first.
    app.data.Write("a.bin", Counting(50));
    app.data.Write("b.bin", Counting(50, 100));
    ZR_FP* a = Open("a.bin", kOpenAsync);
    ZR_FP* b = Open("b.bin", kOpenAsync);
    Bytes fromA(50);
    // 1 means that the read has begun, and 0 that the file is still busy with the one before.
    EXPECT_EQ(files.Read(a, fromA.data(), 50), 1);
    EXPECT_EQ(files.Read(a, fromA.data(), 50), 0) << "still busy";
    EXPECT_EQ(Read(b, 50), Counting(50, 100));
    files.WaitForAsyncIOCompletion(a);
    EXPECT_EQ(fromA, Counting(50));
    files.Close(a);
    files.Close(b);
}

TEST_F(DiscFiles, AReadWithoutABufferGetsOneUntilTheClose)
{
    app.data.Write("a.bin", Counting(2000));
    const size_t freeBefore = g_App->mainHeap->TotalMemoryFree();
    ZR_FP* file = Open("a.bin");
    // Without a buffer the length asked for does not count: 5 becomes 1024. The file owns that
    // memory, so the pointer is good only until the close, which returns it to the heap.
    EXPECT_EQ(files.Read(file, nullptr, 5), 1024);
    EXPECT_THAT(Counting(1024), testing::ElementsAreArray(static_cast<uint8_t*>(file->ownedBuffer), 1024));
    files.Close(file);
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeBefore);
}

TEST_F(DiscFiles, SeeksFromAllThreeOriginsToMultiplesOfFourWithinTheFile)
{
    const struct {
        int32_t offset;
        SeekFrom whence;
        bool accepted;
        uint32_t position;
    } steps[] = {
        {8, SeekFrom::Start, true, 8}, {16, SeekFrom::Start, true, 16},     {4, SeekFrom::Current, true, 20},
        {-8, SeekFrom::End, true, 92}, {6, SeekFrom::Start, false, 92},     {104, SeekFrom::Start, false, 92},
        {4, SeekFrom::End, false, 92}, {-96, SeekFrom::Current, false, 92},
    };
    app.data.Write("a.bin", Counting(100));
    ZR_FP* file = Open("a.bin");
    for (const auto& step : steps) {
        EXPECT_EQ(files.Seek(file, step.offset, step.whence), step.accepted) << step.offset;
        EXPECT_EQ(file->position, step.position) << step.offset;
    }
    // Shows that the position is used and not just recorded: the last 8 bytes arrive.
    EXPECT_EQ(Read(file, 8), Counting(8, 92));
    files.Close(file);
}

TEST_F(DiscFiles, UpdateFinishesAPolledReadOnceAndCallsBackUntilDoneIsCleared)
{
    app.data.Write("a.bin", Counting(200));
    ZR_FP* file = Open("a.bin", kOpenAsync | kOpenPoll);
    int calls = 0;
    files.SetCompletionCallback(
        file, [](void* count) { ++*static_cast<int*>(count); }, &calls);

    Bytes bytes(40);
    files.Read(file, bytes.data(), 40);
    // Gives the transfer time to end, so that the first update already finds it complete.
    host::Sleep(host::kTicksPerMillisecond);
    files.Update(1);
    files.Update(1);
    // The done flag stays set until someone clears it, so the second update calls back again. The
    // position moves just once, to 40 and not to 80.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(file->position, 40u);
    EXPECT_EQ(file->state, ZR_FP::State::Idle);

    EXPECT_EQ(Read(file, 40), Counting(40, 40));
    files.Update(1);
    EXPECT_EQ(calls, 2) << "a read that was waited for is not announced as well";

    // The callback closes its own file, which removes it from the list of open files while Update
    // is still at work. Update must not touch the record after the callback.
    files.SetCompletionCallback(
        file, [](void* self) { g_App->fileIO->Close(static_cast<ZR_FP*>(self)); }, file);
    files.Read(file, bytes.data(), 40);
    files.Update(1);
    EXPECT_TRUE(files.FindDevice(kDiscDevice)->openFiles.empty());
}

TEST_F(DiscFiles, AFailedTransferIsReportedAndStaysSo)
{
    app.data.Write("a.bin", Counting(200));
    ZR_FP* waited = Open("a.bin");
    ZR_FP* polled = Open("a.bin", kOpenAsync | kOpenPoll);
    // Both files were opened at 200 bytes, so the read is accepted and fails only when the drive
    // finds 10.
    std::filesystem::resize_file(app.data.PathOf("a.bin"), 10);

    Bytes bytes(100);
    // The plain read can tell of the failure at once. The asynchronous one has already answered 1,
    // so its failure shows later, as done together with Failed.
    EXPECT_EQ(files.Read(waited, bytes.data(), 100), -1);
    EXPECT_EQ(files.Read(polled, bytes.data(), 100), 1);
    files.Update(1);
    files.Update(1);
    // Checked after two updates, since the second must not wipe out the failure.
    EXPECT_TRUE(polled->done);
    EXPECT_TRUE(polled->Failed());
    files.Close(waited);
    files.Close(polled);
}

TEST_F(DiscFiles, AReadThatTheDriveRefusesAnswersMinusOne)
{
    app.data.Write("a.bin", Counting(100));
    for (const uint32_t flags : {kOpenRead, kOpenRead | kOpenAsync}) {
        ZR_FP* file = Open("a.bin", flags);
        // Closes the drive's handle beneath the open record, so the request is turned down at the
        // start. That is why the asynchronous read answers -1 here too, and not 1 as when a
        // transfer fails later.
        DVDClose(file->discFile);
        Bytes bytes(100);
        EXPECT_EQ(files.Read(file, bytes.data(), 100), -1) << flags;
        EXPECT_TRUE(file->Failed()) << flags;
        EXPECT_EQ(file->position, 0u) << flags;
        files.Close(file);
    }
}

TEST_F(DiscFiles, ATailTransferThatTheDriveRefusesFailsTheReadInsteadOfLeavingItBusy)
{
    app.data.Write("a.bin", Counting(100));
    ZR_FP* file = Open("a.bin", kOpenAsync);
    Bytes bytes(100);
    {
        // Holds interrupts back, so the drive's own callback cannot arrive before the test has
        // called it by hand.
        const OSInterruptMask mask;
        ASSERT_EQ(files.Read(file, bytes.data(), 100), 1);
        // The first 96 bytes arrive on a handle that the drive no longer reads from, so the last 4 cannot follow.
        DVDFileInfo closed = *file->discFile;
        closed.descriptor = -1;
        closed.request = {};
        // Stands in for the end of the first transfer of 96 bytes. The callback would now request
        // the tail, and when that is refused it has to clear the busy flag itself, because no
        // further callback will come to do it.
        file->discFile->request.callback(96, &closed);
        EXPECT_FALSE(file->busy);
        EXPECT_TRUE(file->Failed());
    }
    files.Close(file);
}

TEST_F(DiscFiles, APollTellsTheBytesTransferredWhileTheDriveWorksAndTheReadOnceItIsOver)
{
    app.data.Write("a.bin", Counting(100));
    ZR_FP* file = Open("a.bin", kOpenAsync);
    Bytes bytes(100);
    HALFileIO& backEnd = files.GetBackEnd();
    uint32_t transferred = 12345;
    {
        // With interrupts held back the read cannot complete, which makes the unfinished state
        // certain. The count starts at 12345 to show that the poll really writes the 0.
        const OSInterruptMask mask;
        files.Read(file, bytes.data(), 100);
        EXPECT_FALSE(backEnd.UpdateAsyncIO(*file, &transferred));
        EXPECT_EQ(transferred, 0u) << "the bytes arrive together with their callback";
    }

    void* destination = nullptr;
    uint32_t size = 0;
    // Despite its name the call answers at once with whether the read is over, so it is repeated
    // until it says yes. It then gives the buffer and the full 100 bytes, whereas the drive itself
    // knows only its last transfer, the 32 bytes fetched for a tail of 4.
    while (!backEnd.WaitForIOCompletion(*file, &destination, &size)) {
    }
    EXPECT_EQ(destination, bytes.data());
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(DVDGetTransferredSize(file->discFile), 32) << "the tail's own transfer came last";
    EXPECT_EQ(bytes, Counting(100));
    EXPECT_EQ(FSTTable, DVDGetFSTLocation());
    files.Close(file);
}

TEST_F(DiscFiles, AReadWaitsForAnEjectedDiscAndHasNotFailed)
{
    app.data.Write("a.bin", Counting(100));
    ZR_FP* file = Open("a.bin");
    host::SetDiscCondition(host::DiscCondition::Ejected);
    // The read below does not return while the disc is out, so its return has to be arranged
    // first.
    host::Interrupt insert([] { host::SetDiscCondition(host::DiscCondition::Readable); });
    insert.RaiseAfter(host::kTicksPerSecond);

    EXPECT_EQ(Read(file, 100), Counting(100));
    EXPECT_GE(host::Now(), host::kTicksPerSecond);
    EXPECT_FALSE(file->Failed());
    files.Close(file);
}

TEST_F(DiscFiles, ClosingCancelsTheReadInFlight)
{
    // The bytes run from 1 to 100 without a zero, so one that arrived after the close would show
    // in the zeroed buffer.
    app.data.Write("a.bin", Counting(100, 1));
    ZR_FP* file = Open("a.bin", kOpenAsync);
    Bytes bytes(100);
    files.Read(file, bytes.data(), 100);
    files.Close(file);
    // Far longer than the transfer takes, so a read that was not cancelled would have landed by
    // now.
    host::Sleep(host::kTicksPerSecond);
    EXPECT_EQ(bytes, Bytes(100));
}

TEST_F(DiscFiles, NamesMatchInAnyCaseAndReachNothingOutsideTheDisc)
{
    app.disc.Write("DATA_WII/Mixed/case.Bin", "x");
    app.disc.Write("TOP.BIN", "x");
    app.disc.Write("DATA_WII/EMPTY.BIN", "");
    // A real file of the host outside the disc, named by its full path.
    const std::string outside = app.saves.Write("SECRET", "x");
    EXPECT_EQ(files.GetFileSizeFromFile(kDiscDevice, "mixed/CASE.bin"), 1u);
    // A name with ".." is refused even if it would lead back to a file that exists. An empty file,
    // a folder and an empty name do not open either.
    for (const char* name : {"../TOP.BIN", "mixed/../mixed/case.bin", "empty.bin", "mixed", ""})
        EXPECT_EQ(Open(name), nullptr) << name;
    // Without a base path nothing is put in front of the name, so the absolute path is tried as it
    // stands.
    files.SetBasePath(kDiscDevice, nullptr);
    EXPECT_EQ(Open(outside.c_str()), nullptr);
    EXPECT_EQ(Open(std::string(1000, 'a').c_str()), nullptr);
}

TEST(DiscPaths, UpperCaseOnlyTheLettersAToZBelowTheRoot)
{
    const struct {
        const char* root;
        const char* base;
        const char* name;
        const char* expected;
    } cases[] = {
        {"cdrom0:/", "data_wii/Tex", "foo.tex", "cdrom0:/DATA_WII/TEX/FOO.TEX"},
        {nullptr, "Data_Wii", nullptr, "DATA_WII"},
        {nullptr, nullptr, "a_\xe9.b", "A_\xe9.B"},
        {"/", "", "save", "/SAVE"},
        {"r/", nullptr, nullptr, "r/"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        char path[kMaxPath];
        ZRFileIO::CreatePath(path, c.root, c.base, c.name);
        EXPECT_STREQ(path, c.expected);
    }
}

TEST_F(DiscFiles, TheSaveWorkersDeviceCheckLeavesTheCallbacksToTheMainThread)
{
    app.data.Write("a.bin", Counting(8));
    ZR_FP* file = Open("a.bin");
    int calls = 0;
    files.SetCompletionCallback(
        file, [](void* count) { ++*static_cast<int*>(count); }, &calls);
    // Set by hand, as though a read had just finished, so the next update that handles callbacks
    // has one to make.
    file->done = true;

    ZRThread worker;
    ASSERT_TRUE(worker.Create([](void*) { g_App->fileIO->Update(0); }, CTHREAD_PRIORITY::Normal));
    worker.Start();
    worker.WaitForObject();
    // The worker's update must also leave the flag set, or the callback would be lost and not
    // merely put off to the main thread.
    EXPECT_EQ(calls, 0);
    files.Update(1);
    EXPECT_EQ(calls, 1);
    files.Close(file);
}

TEST_F(DiscFiles, AListingHoldsTheFirst256Entries)
{
    app.data.Write("many/a folder/x", Counting(1));
    // The names f100 to f399 make 300 files, and the folder makes 301 entries. The folder comes
    // first, which leaves 255 places, f100 to f354. The size of a file is its number, so a
    // mixed-up entry would show.
    for (int i = 100; i < 400; ++i)
        app.data.Write("many/f" + std::to_string(i), Counting(i));
    ASSERT_TRUE(files.GetDirectory(kDiscDevice, "data_wii/many"));
    EXPECT_EQ(files.GetNumFiles(kDiscDevice), 256);
    EXPECT_EQ(files.GetDirectoryEntry(kDiscDevice, 0)->kind, _DirEntry::Kind::Directory);
    EXPECT_EQ(files.Exists(kDiscDevice, "f354")->size, 354u);
    EXPECT_EQ(files.Exists(kDiscDevice, "f355"), nullptr);

    // A folder that does not exist empties the listing, so no entries of the previous one are left
    // to be found.
    files.GetDirectory(kDiscDevice, "data_wii/none");
    EXPECT_EQ(files.GetNumFiles(kDiscDevice), 0);
}

TEST_F(DiscFiles, DevicesAreFoundByTheirExactIdentifier)
{
    // The answer is the new device's index, and 0 means refusal, here because index 2 is taken.
    // Roots are brought into one form: what follows the colon is cut off and a slash is added.
    EXPECT_EQ(files.MountDevice("C:\\data", "C", nullptr, 0), 1);
    EXPECT_EQ(files.MountDevice("cdrom0:", "CD", nullptr, 0), 2);
    EXPECT_EQ(files.MountDevice(2, 0, "CARD", nullptr, 0), 0);
    EXPECT_STREQ(files.GetRootPath("C"), "C:/");
    EXPECT_STREQ(files.GetRootPath("CD"), "cdrom0:/");
    EXPECT_EQ(files.FindDevice("CARD"), nullptr);
    // -1 says that there is no such device, as opposed to 0 for a listing without files.
    EXPECT_EQ(files.GetNumFiles("dvd"), -1);

    EXPECT_TRUE(files.UnmountDevice(1));
    EXPECT_FALSE(files.UnmountDevice(1));
    int8_t place = 0;
    // The index is fixed when a device is mounted and survives the removal of another, but the
    // place in the list moves up. The two must not be used for each other.
    EXPECT_EQ(files.FindDevice("CD", &place)->index, 2);
    EXPECT_EQ(place, 1);
}

TEST(DiscFolderOption, BecomesTheRootOfOpensAndListings)
{
    const TempFolder folder;
    // Fills the name up so that the root is about 230 characters long, however long the path of
    // the temporary folder is. This tries the path buffers with a long root.
    const std::string name(230 - folder.Path().size(), 'd');
    folder.Write(name + "/DATA_WII/A.BIN", "abc");
    const TestApp app({.discFolder = folder.Path(name)});
    g_AppSettings.dataPath = folder.Path(name);

    g_App->fileIO->MountDevice("game:", "D", kDataFolder, 0);
    EXPECT_EQ(g_App->fileIO->GetRootPath("D"), folder.Path(name) + "/");
    EXPECT_NE(g_App->fileIO->Exists("D", "a.bin"), nullptr);
    EXPECT_EQ(g_App->fileIO->GetFileSizeFromFile("D", "a.bin"), 3u);
    // An index of -1 takes the next free one. The folder option does not become the root of this
    // device, which stays "/".
    EXPECT_EQ(g_App->fileIO->MountDevice(-1, 0, "NAND", nullptr, 0), 2);
    EXPECT_STREQ(g_App->fileIO->GetRootPath("NAND"), "/");
}

TEST_F(DiscFiles, TheReaderRefusesWhatLiesPastTheEnd)
{
    app.data.Write("a.bin", Counting(100));
    FileReader reader(kDiscDevice, kDataFolder, "a.bin");
    // 96 + 4 ends exactly at the 100 bytes of the file, which is still allowed; one byte more is
    // not.
    EXPECT_EQ(reader.ReadBlock(96, 4)[0], 96);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.ReadBlock(96, 5));
    // In 32 bits 8 + UINT32_MAX wraps round to 7, which would look like a place inside the file.
    // The bound must be checked without that sum.
    EXPECT_FALSE(reader.ReadBlock(8, UINT32_MAX));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("a.bin: is cut short"));
}

struct Archives : DiscFiles {
    bool Mount(const Bytes& archive, const char* name = "set")
    {
        app.data.Write(std::string("geos/") + name + ".pak", archive);
        ForgetReportedFiles();  // each is a disc of its own
        // Mounting also changes the device's base path to the archive's folder, so a later
        // Open("a") looks in GEOS without naming it.
        return files.MountPAKFile(kDiscDevice, name, "geos", name);
    }

    /// One member, "GEOS/A", which holds the bytes 1 to 5.
    static Bytes ByHand()
    {
        // The first word, 0x54, is where the last insert begins: 0x38 + 16 + 12. The member's
        // words fit the inserts after it: its name starts 2 bytes into the second, its data 4
        // bytes into the third, and it is 5 bytes long. The bytes 0xEE and 9 are filler, so a
        // reader that is off by a little picks up wrong values.
        Bytes bytes = {0, 0, 0, 0x54, 0, 0, 0, 1};
        bytes.resize(0x38, 0xEE);
        bytes.insert(bytes.end(), {0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 5, 0xEE, 0xEE, 0xEE, 0xEE});
        bytes.insert(bytes.end(), {0, 0, 'G', 'E', 'O', 'S', '/', 'A', 0, 0, 0, 0});
        bytes.insert(bytes.end(), {9, 9, 9, 9, 1, 2, 3, 4, 5});
        return bytes;
    }
};

TEST_F(Archives, AMemberHidesTheLooseFileUntilTheUnmount)
{
    // A loose file of the same name with other content, so the byte 7 tells which of the two was
    // opened.
    app.data.Write("geos/a", Bytes{7});
    ASSERT_TRUE(Mount(ByHand()));
    EXPECT_STREQ(files.GetBasePath(kDiscDevice), "DATA_WII/geos");
    EXPECT_EQ(ReadAll("DATA_WII/GEOS", "a"), Counting(5, 1));
    // An unknown name unmounts nothing, and the mounted archive goes on serving its members.
    EXPECT_FALSE(files.UnmountPAKFile("other"));
    EXPECT_TRUE(files.UnmountPAKFile("set"));
    EXPECT_EQ(ReadAll("DATA_WII/GEOS", "a"), Bytes{7});
}

TEST_F(Archives, EveryMemberOfALargeDirectoryIsFoundInMountOrder)
{
    std::vector<disc::PakMember> members;
    // Member i holds i bytes that start with the value i, so both length and content tell it from
    // its neighbours.
    for (int i = 1; i <= 200; ++i)
        members.push_back({"geos/m" + std::to_string(i), Counting(i, i)});
    ASSERT_TRUE(Mount(disc::WritePak({}), "empty"));
    ASSERT_TRUE(Mount(disc::WritePak(members)));
    // Holds a second geos/m1 with the byte 0. The loop below still expects the byte 1, so the
    // archive mounted first wins.
    ASSERT_TRUE(Mount(disc::WritePak({{"geos/m1", {0}}, {"elsewhere/x", {8}}}), "later"));

    for (int i = 1; i <= 200; ++i)
        EXPECT_EQ(ReadAll("DATA_WII/GEOS", ("m" + std::to_string(i)).c_str()), Counting(i, i));
    EXPECT_EQ(ReadAll("elsewhere", "x"), Bytes{8}) << "a path without the data folder is the key as it is";
    // With an archive's name only that archive is searched; with null the search goes through them
    // in the order of mounting.
    EXPECT_NE(files.ExistInPAK("later", "GEOS/M1"), files.ExistInPAK(nullptr, "GEOS/M1"));
    EXPECT_EQ(files.ExistInPAK("later", "GEOS/M2"), nullptr);

    files.SetBasePath(kDiscDevice, "DATA_WII/GEOS");
    files.GetDirectory(kDiscDevice, "DATA_WII/GEOS");
    const _DirEntry* entry = files.Exists(kDiscDevice, "m9");
    // A member is answered through the listing's own entry 0, with its full key as the name. What
    // it says should be read before the folder is listed again.
    EXPECT_EQ(entry, files.GetDirectoryEntry(kDiscDevice, 0));
    EXPECT_STREQ(entry->name, "GEOS/M9");
    EXPECT_EQ(entry->size, 9u);
}

TEST_F(Archives, MembersShareTwoAsynchronousHandles)
{
    ASSERT_TRUE(Mount(disc::WritePak({{"geos/a", Counting(32)}, {"geos/b", Counting(32, 32)}})));
    Bytes fromA(64), fromB(8);
    ZR_FP* a = Open("a");
    // Answers 1 although the file was opened without kOpenAsync: members are read through the
    // archive's asynchronous handles.
    EXPECT_EQ(files.Read(a, fromA.data(), 64), 1);
    ZR_FP* b = Open("b");
    // The first handle is busy, so the second member gets the other one. With both in use, the
    // third open is refused.
    ASSERT_NE(a, b);
    EXPECT_TRUE(files.Seek(b, -8, SeekFrom::End));
    EXPECT_EQ(files.Read(b, fromB.data(), 8), 1);
    EXPECT_EQ(files.OpenFileFromPAK(*files.FindDevice(kDiscDevice), nullptr, "DATA_WII/GEOS", "a"), nullptr);

    files.WaitForAsyncIOCompletion(a);
    files.WaitForAsyncIOCompletion(b);
    EXPECT_EQ(fromA, Counting(64)) << "a member may be read past its end";
    // The seek counts from the end of b, not of the archive: 32 - 8 is 24 within b, whose bytes
    // start at 32, so the first one read is 56.
    EXPECT_EQ(fromB, Counting(8, 56));
}

TEST_F(Archives, ADamagedOrMissingOneMountsNothing)
{
    const struct {
        size_t offset;
        uint8_t value;
    } damages[] = {{0, 0x7F}, {3, 0x20}, {4, 0xFF}, {7, 9}, {0x38, 0x80}, {0x3C, 0xFF}, {0x3F, 2}, {0x43, 6}};
    // Taken before the loops, so that a leak in one of the many refused mounts shows in the total
    // at the end. Two of the damages by number: 0x20 at offset 3 puts the data before 0x38, where
    // the member's entry stands, and 6 at offset 0x43 makes the member one byte longer than the
    // archive has left.
    const size_t freeBefore = g_App->mainHeap->TotalMemoryFree();
    for (const auto& damage : damages) {
        Bytes archive = ByHand();
        archive[damage.offset] = damage.value;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Mount(archive)) << damage.offset;
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("set.pak: "));
    }
    // Tries the lengths from 92 down to 0, since the whole archive has 93 bytes and one is taken
    // off before the first mount.
    for (Bytes cut = ByHand(); !cut.empty();) {
        cut.pop_back();
        EXPECT_FALSE(Mount(cut)) << cut.size();
    }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.MountPAKFile(kDiscDevice, "set", "geos", "missing"));
    // An archive that is missing is refused in silence, unlike a damaged one, which is reported by
    // name.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(files.FindDevice(kDiscDevice)->openFiles.empty());
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeBefore);
}

/// Lets the process open just one more file until it ends.
class OneMoreFile {
public:
    OneMoreFile()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        // open gives the lowest free descriptor, so the ones below it are in use. If that is 7, a
        // limit of 8 allows descriptor 7 and none after it.
        const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
        close(lowestFree);
        const rlimit tight{static_cast<rlim_t>(lowestFree) + 1, m_saved.rlim_max};
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    // A copy would restore the limit a second time, when its own life ends.
    OneMoreFile(const OneMoreFile&) = delete;
    OneMoreFile& operator=(const OneMoreFile&) = delete;
    ~OneMoreFile() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved;
};

TEST_F(Archives, OneWhoseSecondHandleCannotBeOpenedServesItsMembersThroughTheFirst)
{
    app.data.Write("geos/set.pak", ByHand());
    const size_t freeBefore = g_App->mainHeap->TotalMemoryFree();
    testing::internal::CaptureStderr();
    {
        // The limit covers just the mount, which gets its first handle and fails to get the
        // second. The mount must count that as success.
        const OneMoreFile limit;
        ASSERT_TRUE(files.MountPAKFile(kDiscDevice, "set", "geos", "set"));
    }
    testing::internal::GetCapturedStderr();

    Bytes bytes(5);
    ZR_FP* first = Open("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(files.Read(first, bytes.data(), 5), 1);
    EXPECT_EQ(files.OpenFileFromPAK(*files.FindDevice(kDiscDevice), nullptr, "DATA_WII/GEOS", "a"), nullptr)
        << "while the only handle is busy";
    files.WaitForAsyncIOCompletion(first);
    EXPECT_EQ(bytes, Counting(5, 1));
    // After the wait the single handle is free again and can be used for the next open.
    EXPECT_EQ(ReadAll("DATA_WII/GEOS", "a"), Counting(5, 1));

    EXPECT_TRUE(files.UnmountPAKFile("set"));
    EXPECT_EQ(files.ExistInPAK(nullptr, "GEOS/A"), nullptr);
    // Unmounting has to cope with the handle that was never opened, and still give back the other
    // one and the memory.
    EXPECT_TRUE(files.FindDevice(kDiscDevice)->openFiles.empty());
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeBefore);
}

TEST_F(Archives, OneInsideAnotherIsNotMountedSinceItsUnmountWouldCloseTheOuterHandles)
{
    // The inner archive is sound in itself, the same bytes that mount elsewhere, so it is refused
    // only for lying inside another.
    ASSERT_TRUE(Mount(disc::WritePak({{"geos/inner.pak", ByHand()}, {"geos/b", {6}}}), "outer"));
    EXPECT_FALSE(files.MountPAKFile(kDiscDevice, "inner", "geos", "inner"));
    EXPECT_FALSE(files.UnmountPAKFile("inner"));
    // The outer archive's handles still work after the refused mount and unmount.
    EXPECT_EQ(ReadAll("DATA_WII/GEOS", "b"), Bytes{6});
}

TEST_F(Archives, AreSearchedByTheKeysThatOpeningAndAskingMake)
{
    ASSERT_TRUE(Mount(disc::WritePak({{"GEOS/A", {1}}, {"/ROOT", {2}}})));
    const _Device& disc = *files.FindDevice(kDiscDevice);
    const struct {
        const char* base;
        const char* name;
        bool opened;
        bool asked;
    } cases[] = {
        {"DATA_WII/geos", "a", true, true},  // both upper-case a path with a base
        {"", "GEOS/A", true, false},         // asking puts a "/" before the name
        {"", "geos/a", false, false},        // opening without a base takes the name as it is
        {"", "root", false, true},          {"", "/ROOT", true, false},
    };
    for (const auto& c : cases) {
        files.SetBasePath(kDiscDevice, c.base);
        // Empties the listing, so that the answer of Exists can come only from the archive and not
        // from a loose file.
        files.GetDirectory(kDiscDevice, "DATA_WII/NONE");
        EXPECT_EQ(files.OpenFileFromPAK(disc, nullptr, disc.basePath, c.name) != nullptr, c.opened) << c.name;
        testing::internal::CaptureStderr();
        EXPECT_EQ(files.Exists(kDiscDevice, c.name) != nullptr, c.asked) << c.name;
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
