/*
 * Starts the game in a folder of its own and checks how it begins and ends: on its discs, its
 * settings, its script, its limits of memory and file size, and the files or pipes that it writes
 * to. A run that goes well has status 0 and no error output. A refused one has status 1 and a
 * single line that says why, which ExpectRefusal checks. Most cases sit in tables, and a case from
 * a table gets a new Playthrough, so that neither its files nor its environment reach the next.
 */
#include "tests/support/Playthrough.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Looks for the message as a part of the output, so a case can leave out what comes around it. The
// count of line breaks rules out a second report, and also a message without an end of line.
void ExpectRefusal(const Playthrough::Result& result, const char* message)
{
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.errors, testing::HasSubstr(message));
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
}

TEST(StartAndStop, FindsTheSampleDiscFromAnyFolderAndEndsOnPower)
{
    // The second script is empty and the third resets the game twice before the power goes. All
    // three have to end with status 0.
    for (const char* script : {"1 power", "", "0.5 reset\n1 reset\n2 power"}) {
        const Playthrough::Result result = Playthrough().Play(script);
        EXPECT_EQ(result.status, 0) << script;
        EXPECT_EQ(result.errors, "") << script;
    }
}

TEST(StartAndStop, GoesOnFromTheLongestUptimeThatARestartHandsOn)
{
    Playthrough game;
    // The middle number is the uptime in ticks: 10 * 366 days of 86400 s at 60,750,000 ticks a
    // second. One tick more is refused, as RefusesABadSetting checks.
    game.environment["CORNERBEAT_RESTART"] = "0 19210608000000000 0";
    const Playthrough::Result result = game.Play("1 power");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
}

TEST(StartAndStop, PlaysOnWhenNobodyReadsItsOutput)
{
    Playthrough game;
    game.outputClosed = true;
    // Into the menus, whose scenes tell standard output of the memory that they free.
    const Playthrough::Result result = game.Play("3 tap Return\n5 tap Return\n7 tap Return\n10 power");
    // A write that nobody takes must neither end the run nor turn into an error at its end.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
}

TEST(StartAndStop, PlaysTheDiscThatPathNames)
{
    Playthrough game;
    game.arguments = {"-path", SampleDiscFolder()};
    const Playthrough::Result result = game.Play("1 power");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
}

TEST(StartAndStop, RefusesAFolderWithoutADisc)
{
    // A folder that is there but holds no disc, one that is not there, and a file, namely the
    // script that the run itself is given.
    for (const char* folder : {".", "nowhere", "script.txt"}) {
        Playthrough game;
        game.arguments = {"-path", folder};
        ExpectRefusal(game.Play("1 power"), "there is no disc in");
    }
}

TEST(StartAndStop, RefusesADamagedSceneTableInOneLine)
{
    Playthrough game;
    const std::filesystem::path table = game.folder.Path("disc/DATA_WII/SCENES/SCENEDB.SMF");
    std::filesystem::copy(SampleDiscFolder(), game.folder.Path("disc"), std::filesystem::copy_options::recursive);
    // The path is relative to the run's folder, and the message is expected to name it as it was
    // given.
    game.arguments = {"-path", "disc"};

    // Its count of scenes is at offset 4, and their names follow from offset 40.
    for (const uintmax_t size : {std::filesystem::file_size(table) / 2, uintmax_t{32}}) {
        std::filesystem::resize_file(table, size);
        const Playthrough::Result result = game.Play("3 tap Return\n5 power");
        EXPECT_EQ(result.status, 1) << size;
        EXPECT_EQ(result.errors,
                  "cornerbeat: the disc in \"disc\" cannot start: DATA_WII/SCENES/SCENEDB.SMF is damaged: "
                  "a count is larger than the file allows\n")
            << size;
    }
}

TEST(StartAndStop, DrawsInALimitedAddressSpaceOrRefusesItInOneLine)
{
    constexpr uint64_t kMiB = 1 << 20;
    Playthrough game;
    game.environment["LIBGL_ALWAYS_SOFTWARE"] = "1";  // also where a graphics card could draw
    game.environment["LP_NUM_THREADS"] = "2";         // 352 MiB and 16 MiB for each thread
    // Below the 352 + 2 * 16 = 384 MiB that two threads take, so the run can be refused before it
    // draws.
    game.addressSpaceLimit = 300 * kMiB;
    ExpectRefusal(game.Play("1 power"), "ulimit -v leaves 300 MiB of address space, and drawing on the processor with "
                                        "2 threads takes 384: raise the limit, or set LP_NUM_THREADS to fewer threads");

    // Seen to need about 420 MiB; when each thread that allocated reserved 64 MiB of its own, it took about 780.
    game.addressSpaceLimit = 600 * kMiB;
    const Playthrough::Result result = game.Play("3 tap Return\n5 tap Return\n8 power\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");

    // Just above what the game asks for, a run that cannot tell beforehand either plays or ends in one line of ours.
    game.environment["LP_NUM_THREADS"] = "0";
    // Either outcome will do at each of the seven limits. What is ruled out is a crash, a message
    // of a library, or a run that plays but complains.
    for (uint64_t limit = 352; limit <= 400; limit += 8) {
        game.addressSpaceLimit = limit * kMiB;
        const Playthrough::Result run = game.Play("3 tap Return\n6 power\n");
        if (run.status == 0) {
            EXPECT_EQ(run.errors, "") << limit;
        } else {
            EXPECT_EQ(run.status, 1) << limit;
            EXPECT_EQ(run.errors, "cornerbeat: the memory has run out: raise ulimit -v, or end other programs\n")
                << limit;
        }
    }
}

TEST(StartAndStop, RefusesABadScriptLine)
{
    using namespace std::string_literals;
    // The suffix s keeps a NUL inside the string, where a plain literal would end at it. The line
    // in a message counts from 1, and a NUL is refused even behind the # of a comment. The long
    // word is cut to its first and last 80 characters.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"1 reset\n2 dance\n", "script.txt:2: \"dance\" is not one of the commands"},
        {"1 reset\n2 shot a\0.png\n"s, "script.txt:2: holds a NUL byte"},
        {"1 reset # \0\n"s, "script.txt:1: holds a NUL byte"},
        // What would end the line or steer the terminal is shown escaped, and a long word by its ends.
        {"1 reset\n2 da\x1b[2Jnce\v\n", "script.txt:2: \"da\\x1B[2Jnce\\x0B\" is not one of the commands"},
        {"1\x1b]0;title\x07 reset\n", "script.txt:1: \"1\\x1B]0;title\\x07\" is not a time in seconds"},
        {std::string(100000, '1') + " power\n",
         "script.txt:1: \"" + std::string(80, '1') + "..." + std::string(80, '1') + "\" is not a time in seconds"},
    };
    for (const auto& c : cases) {
        const Playthrough game;
        ExpectRefusal(game.Play(c.script), c.message.c_str());
        // A file name cut off at its NUL would be "a", so such a file would show that the shot was
        // taken all the same.
        EXPECT_FALSE(game.folder.Has("a")) << c.message;
    }
}

TEST(StartAndStop, AFailedShotOrRecordingEndsTheRunAndLeavesTheOldFileAsItWas)
{
    // The limits are smaller than the picture and the recording, so the writes fail partway;
    // /dev/full answers any write with a full disk. The power comes later in each script, so
    // status 1 means that the failure ended the run.
    const struct {
        const char* script;
        uint64_t fileSizeLimit;
        const char* message;
    } cases[] = {
        {"1 shot old.png\n2 power", 4096, "cannot write the picture \"old.png\""},
        {"1 record old.wav\n3 power", 65536, "cannot record to old.wav: File too large"},
        {"1 record /dev/full\n2 power", 0, "cannot record to /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        Playthrough game;
        game.fileSizeLimit = c.fileSizeLimit;
        game.folder.Write("old.png", "old");
        game.folder.Write("old.wav", "old");
        ExpectRefusal(game.Play(c.script), c.message);
        // The old contents have to survive, so a new file may take their place only when it is
        // complete.
        for (const char* old : {"old.png", "old.wav"})
            EXPECT_TRUE(game.folder.ReadText(old) == "old") << old << " after " << c.script;

        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(game.folder.Path()))
            names.push_back(entry.path().filename());
        // The exact list also catches a half-written file left under another name. The last three
        // belong to the run itself.
        EXPECT_THAT(names,
                    testing::UnorderedElementsAre("old.png", "old.wav", "script.txt", "stdout.txt", "stderr.txt"))
            << c.script;
    }
}

TEST(StartAndStop, APipeThatNobodyReadsEndsTheRunAtOnceAndOneThatIsReadIsWritten)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"1 record pipe\n9 power", "cannot record to pipe: Broken pipe"},
        {"1 shot pipe\n9 power", "cannot write the picture \"pipe\""},
    };
    for (const auto& c : cases) {
        const Playthrough game;
        // Opening a pipe to write normally waits until someone reads it. Nobody does here, and the
        // run has to end with an error instead.
        ASSERT_EQ(mkfifo(game.folder.Path("pipe").c_str(), 0600), 0);
        ExpectRefusal(game.Play(c.script), c.message);
    }

    // A recording cannot go back to its header, which says that the sound goes on to the end of the stream. The
    // sound is what a file of the same run holds after its own header.
    const Playthrough toFile;
    ASSERT_EQ(toFile.Play("1 record sound.wav\n2 power").status, 0);
    // The header is 44 bytes long: 12 for RIFF, 24 for the format and 8 for the head of the data.
    // Both recordings have to span the same second, from 1 to 2 s, for their sound to be equal.
    const std::string sound = toFile.folder.ReadText("sound.wav").substr(44);
    const struct {
        const char* script;
        std::string start;
        std::string rest;
    } readCases[] = {
        {"1 shot pipe\n2 power", "\x89PNG\r\n\x1a\n", ""},
        {"1 record pipe\n2 power", std::string("RIFF\xff\xff\xff\xffWAVE", 12), sound},
    };
    for (const auto& c : readCases) {
        const Playthrough game;
        ASSERT_EQ(mkfifo(game.folder.Path("pipe").c_str(), 0600), 0);
        std::string read;
        // The pipe needs a reader while the game runs, hence the thread. Its read ends when the
        // game closes the pipe, and only after the join may the result be looked at.
        std::thread reader([&] { read = game.folder.ReadText("pipe"); });
        const Playthrough::Result result = game.Play(c.script);
        reader.join();
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.errors, "") << c.script;
        EXPECT_TRUE(read.starts_with(c.start)) << c.script;
        // A picture has no rest to compare. In a recording the head of the data is at offset 36,
        // and its size is the largest that 32 bits hold, as the length is not known when it is
        // written.
        if (!c.rest.empty()) {
            EXPECT_EQ(read.substr(36, 8), std::string("data\xff\xff\xff\xff", 8));
            EXPECT_TRUE(read.size() >= 44 && read.substr(44) == c.rest) << read.size() << " " << c.rest.size();
        }
    }
}

TEST(StartAndStop, RefusesABadSetting)
{
    // 4294967296 is one more than 32 bits hold. In a message, quotes, backslashes and control
    // characters are escaped. So is the two-byte control character C2 9B, and FF, which is not
    // valid UTF-8, while the letter C3 A9 is shown as it is. /dev/zero has no end, so the reading
    // has to stop at the limit for a script.
    const struct {
        const char* variable;
        const char* value;
        const char* message;
    } cases[] = {
        {"CORNERBEAT_TV", "secam", "CORNERBEAT_TV is \"secam\", but must be one of: ntsc, pal, pal60, mpal"},
        {"CORNERBEAT_ASPECT", "wide", "must be one of: 4:3, 16:9"},
        {"CORNERBEAT_SCRIPT", "missing.txt", "not a file that can be read"},
        {"CORNERBEAT_SCRIPT", ".", "not a file that can be read"},
        {"CORNERBEAT_SCRIPT", "/dev/zero", "is longer than a script may be (16 MiB)"},
        // ten years of 366 days, of 60,750,000 ticks a second, is the longest uptime
        {"CORNERBEAT_RESTART", "0 19210608000000001 0", "at most 19210608000000000 ticks of uptime"},
        {"CORNERBEAT_RESTART", "0 9223372036854775807 0", "CORNERBEAT_RESTART is \"0 9223372036854775807 0\", but"},
        {"CORNERBEAT_RESTART", "0 -1 0", "must be a reset code"},
        {"CORNERBEAT_RESTART", "4294967296 0 0", "must be a reset code"},
        {"CORNERBEAT_RESTART", "0 0 4294967296", "must be a reset code"},
        {"CORNERBEAT_RESTART", "0 0", "must be a reset code"},
        {"CORNERBEAT_RESTART", "0 0 0 0", "must be a reset code"},
        {"CORNERBEAT_TV", "pal\nsecam\r\x1b[2J", "CORNERBEAT_TV is \"pal\\x0Asecam\\x0D\\x1B[2J\", but"},
        {"CORNERBEAT_ASPECT", "\"4:3\" \\ \xc3\xa9\xc2\x9b\xff",
         "is \"\\\"4:3\\\" \\\\ \xc3\xa9\\xC2\\x9B\\xFF\", but"},
        {"CORNERBEAT_RESTART", "0 0 0\n1", "CORNERBEAT_RESTART is \"0 0 0\\x0A1\", but"},
        {"CORNERBEAT_SCRIPT", "no\nsuch.txt", "CORNERBEAT_SCRIPT is \"no\\x0Asuch.txt\", which is not"},
    };
    for (const auto& c : cases) {
        Playthrough game;
        game.environment[c.variable] = c.value;
        ExpectRefusal(game.Play("1 power"), c.message);
    }
}

}  // namespace
