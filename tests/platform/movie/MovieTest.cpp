/*
 * Plays movies written by the tests themselves and checks pictures, sound, timing, memory use and
 * error messages. The Movies fixture puts a file on the disc, starts it through ZRFmv and
 * photographs the screen after an Update; other tests call the THPPlayer functions directly. Those
 * follow a fixed order: Init, Open, a buffer of the size then asked for, Prepare and Play, and
 * afterwards Stop, Close and Quit. Player state is shared, so a running movie has to be stopped
 * before another can start. The last tests check volume, sound decoding, file names and script
 * actions without the fixture.
 */
#include "disc/formats/picture/MovieWriter.h"
#include "host/Script.h"
#include "host/audio/AI.h"
#include "host/os/Interrupt.h"
#include "host/storage/DiscDrive.h"
#include "platform/core/HeapArray.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/movie/thp/THPPlayback.h"
#include "platform/util/Report.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/TestAudio.h"
#include "tests/support/engine/TestStage.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using disc::Image;
using disc::Movie;

constexpr double kField = 1001.0 / 60000;

/// Each picture is a grey that tells its number.
Movie Counting(int frames, float rate = 29.97f)
{
    Movie movie(rate);
    for (int frame = 0; frame < frames; ++frame) {
        // Picture 0 is grey 20 and picture 49 is 216. From picture 59 on the value would no longer
        // fit into eight bits.
        const auto grey = static_cast<uint8_t>(20 + 4 * frame);
        movie.AddPicture(Image(32, 16, {grey, grey, grey}));
    }
    return movie;
}

Image Swirl(int width, int height, int frame)
{
    Image image(width, height);
    const auto wave = [&](double x) { return static_cast<uint8_t>(128 + 100 * std::sin(x / 19 + frame)); };
    for (int i = 0; i < width * height; ++i)
        image.At(i % width, i / width) = {wave(i % width), wave(i / width), wave(i % width - i / width)};
    return image;
}

class Movies : public testing::Test {
protected:
    explicit Movies(const host::Settings& settings = {}) : graphics(settings)
    {
        g_App->audio->Init("DVD");
        fmv.Init();
    }
    ~Movies() override { fmv.Stop(); }

    // Writes the file under a lower-case name and asks for it with THP in capitals, so the search
    // must not depend on case.
    void Play(const disc::Bytes& file, bool cancellable = false)
    {
        graphics.data.Write("fmv/clip.thp", file);
        fmv.Play("DVD", "clip.THP", cancellable);
    }

    host::Picture RunFrame()
    {
        fmv.Update();
        return graphics.Shoot();
    }

    /// The number of the Counting picture that each frame shows, to the movie's end.
    std::vector<int> Watch()
    {
        std::vector<int> shown;
        while (fmv.IsPlaying() && shown.size() < 1000) {
            const GXColor pixel = RunFrame().At(320, 240);
            // Leaves out fields without a grey picture, such as black ones. Subtracting 18, though
            // the greys begin at 20, allows for small colour errors: picture 3 has grey 32, and 30
            // to 33 give 3.
            if (std::abs(pixel.r - pixel.b) < 4 && pixel.g > 10)
                shown.push_back((pixel.g - 18) / 4);
        }
        return shown;
    }

    // Has to stay above fmv: members are initialised in this order, and g_App must be set up when
    // fmv is bound.
    TestGraphics graphics;
    ZRFmv& fmv = *g_App->fmv;
};

TEST_F(Movies, PicturesAndSoundAgreeWithFfmpegs)
{
    Movie movie;
    // Pictures 0 to 5 are one image and 6 to 11 another, so the comparison does not hang on which
    // of the final frames was caught.
    for (int frame = 0; frame < 12; ++frame)
        movie.AddPicture(Swirl(320, 240, frame / 6));
    const disc::Bytes file = movie.SetSound(Tone(441, 1, 9000), Tone(1000, 1, 20000)).Write();

    const TempFolder folder;
    // ffmpeg decodes the same file, the sound to raw 16-bit samples and picture 11, the last, to a
    // PNG. The test fails where the program cannot be run.
    const std::string command = "ffmpeg -nostdin -v error -i '" + folder.Write("clip.thp", file) + "' -f s16le '" +
                                folder.Path("sound") + "' -vf 'select=eq(n\\,11)' -vsync 0 -frames:v 1 -sws_flags " +
                                "bilinear+full_chroma_int+accurate_rnd '" + folder.Path("last.png") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const SoundRecording recording;
    host::Picture ours;
    for (Play(file); fmv.IsPlaying();)
        ours = RunFrame();
    const Sound heard = recording.Finish();

    const host::Picture theirs = LoadPng(folder.Path("last.png"));
    ASSERT_EQ(theirs.width, 320);
    double squares = 0;
    for (int i = 0; i < 320 * 240; ++i) {
        const GXColor a = theirs.pixels[i];
        const GXColor b = ours.At(160 + i % 320, 120 + i / 320);
        squares += std::pow(a.r - b.r, 2) + std::pow(a.g - b.g, 2) + std::pow(a.b - b.b, 2);
    }
    // This is the peak signal-to-noise ratio over the three colours. 40 decibels allow a mean
    // squared error of 255 * 255 / 10000, about 6.5, or some 2.5 steps a channel.
    const double decibels = 10 * std::log10(255.0 * 255 * 3 * 320 * 240 / squares);
    RecordProperty("decibels", std::to_string(decibels));
    EXPECT_GE(decibels, 40);

    const disc::Bytes raw = folder.Read("sound");
    const Sound expected({reinterpret_cast<const host::StereoSample*>(raw.data()), raw.size() / 4});
    ASSERT_EQ(expected.left.samples.size(), 12810u);
    // The recording may hold more than the movie, so the left side is searched for the whole
    // expected sound. The right side must then match at the same place, which shows that the two
    // sides are in step.
    const auto start = std::search(heard.left.samples.begin(), heard.left.samples.end(), expected.left.samples.begin(),
                                   expected.left.samples.end());
    ASSERT_NE(start, heard.left.samples.end());
    EXPECT_TRUE(std::equal(expected.right.samples.begin(), expected.right.samples.end(),
                           heard.right.samples.begin() + (start - heard.left.samples.begin())));
}

TEST_F(Movies, ABeepSoundsWithinAFrameOfItsPictureEveryTimeAndNothingIsLeftBehind)
{
    constexpr int kBeepFrame = 45;
    // Silence up to the beep: 45 * 32000 / 29.97 is 48048 samples, about 1.5 s.
    Samples beep(static_cast<size_t>(kBeepFrame * 32000 / 29.97));
    std::ranges::copy(Tone(1000, 0.1, 20000), std::back_inserter(beep));
    const disc::Bytes file = Counting(50).SetSound(beep, beep).Write();
    const size_t freeBefore = g_App->secondHeap->TotalMemoryFree();

    for (int round = 0; round < 2; ++round) {
        const SoundRecording recording;
        const host::Ticks start = host::Now();
        Play(file);
        // A black screen gives (0 - 18) / 4, which is -4, so it cannot be taken for the picture
        // with the beep.
        while (fmv.IsPlaying() && (RunFrame().At(320, 240).g - 18) / 4 != kBeepFrame) {
        }
        const double seen = host::TicksToSeconds(host::Now() - start);
        // Watch also plays the movie to its end, which the sound and memory checks below need.
        EXPECT_EQ(Watch().back(), 49);
        // Both times count from just before Play. Two fields are the length of one picture, 33 ms.
        EXPECT_NEAR(recording.Finish().left.Start(5000), seen, 2 * kField);
        EXPECT_EQ(g_App->secondHeap->TotalMemoryFree(), freeBefore);
    }
}

TEST_F(Movies, ASilentMovieShowsEveryPictureForItsTimeAndASecondPlayIsIgnored)
{
    RunFrame();
    Play(Counting(4).Write());
    fmv.Play("DVD", "other.THP", false);
    // At 29.97 pictures a second each takes two fields of 59.94 a second; the last stays one field
    // longer before the movie ends.
    EXPECT_THAT(Watch(), testing::ElementsAre(0, 0, 1, 1, 2, 2, 3, 3, 3));
}

struct PalMovies : Movies {
    PalMovies() : Movies(TestGraphics::kPal) {}
};

TEST_F(PalMovies, TwentyFivePicturesASecondTakeTwoFieldsEach)
{
    const host::Ticks start = host::Now();
    Play(Counting(25, 25).Write());
    Watch();
    // 25 pictures of two fields at 20 ms make 1 s; the other 0.04 s is worth two more fields.
    EXPECT_NEAR(host::TicksToSeconds(host::Now() - start), 1.04, 0.03);
}

TEST_F(Movies, APictureWhoseSidesAreNoMultipleOfTheBlocksPlaysWhole)
{
    Image image = Swirl(100, 60, 0);
    // At one picture a second the movie is still running after the five frames below. Both 100 and
    // 60 leave 4 over when divided into blocks of 8.
    Play(Movie(1).AddPicture(image).AddPicture(image).Write());
    host::Picture picture;
    for (int frame = 0; frame < 5; ++frame)
        picture = RunFrame();
    ASSERT_TRUE(fmv.IsPlaying());

    // Centred, so from (270, 210); the last column and row lie in tiles and blocks that the picture fills in part.
    double squares = 0;
    for (int i = 0; i < 100 * 60; ++i) {
        const Color a = image.At(i % 100, i / 100);
        const GXColor b = picture.At(270 + i % 100, 210 + i / 100);
        squares += std::pow(a.r - b.r, 2) + std::pow(a.g - b.g, 2) + std::pow(a.b - b.b, 2);
    }
    EXPECT_GE(10 * std::log10(255.0 * 255 * 3 * 100 * 60 / squares), 30);
    EXPECT_TRUE(IsNearRgb(picture.At(269, 239), {0, 0, 0}) && IsNearRgb(picture.At(370, 270), {0, 0, 0}));
}

TEST_F(Movies, APictureLargerThanTheScreenIsCentredAndCropped)
{
    Image wide(704, 16, Color::Red);
    for (int i = 0; i < 352 * 16; ++i)
        wide.At(352 + i % 352, i / 352) = Color::Green;
    // A width of 704 on a screen of 640 loses 32 columns on each side, so the border between red
    // and green, at 352, shows at 320. The points at 316 and 324 keep clear of the colours mixing
    // there.
    Play(Movie(1).AddPicture(wide).Write());
    host::Picture picture;
    for (int frame = 0; frame < 5; ++frame)
        picture = RunFrame();
    EXPECT_TRUE(IsNearRgb(picture.At(0, 240), {255, 0, 0}, 4));
    EXPECT_TRUE(IsNearRgb(picture.At(316, 240), {255, 0, 0}, 4));
    EXPECT_TRUE(IsNearRgb(picture.At(324, 240), {0, 255, 0}, 4));
}

TEST_F(Movies, OnlyACancellableMovieEndsAtAButtonAndOnlyAtAOrPlus)
{
    ZRInputManager& input = *g_App->inputManager;
    input.Init();
    input.CreateNewFocus("Main");
    input.SetDefaultInput("Main");
    input.SetFocus("Main");
    // The last value tells whether the movie goes on. Its 50 pictures last about 100 fields, so
    // within 16 frames it does not end by itself.
    const std::tuple<bool, const char*, bool> cases[] = {
        {true, "tap Return", false}, {true, "tap P", false}, {true, "tap Escape", true}, {false, "tap Return", true}};
    for (const auto& [cancellable, command, goesOn] : cases) {
        Play(Counting(50).Write(), cancellable);
        for (int frame = 0; frame < 16; ++frame) {
            if (frame == 8)
                host::RunCommand(command);
            // Input is updated before the movie, so a press can take effect in the same frame.
            input.Update();
            RunFrame();
        }
        EXPECT_EQ(fmv.IsPlaying(), goesOn) << command;
        fmv.Stop();
    }
    input.Shutdown();
}

TEST_F(Movies, ADamagedMovieEndsWithAMessageAndGivesEverythingBack)
{
    const disc::Bytes file = Counting(2).SetSound(Tone(440, 1, 9000), Tone(440, 1, 9000)).Write();
    constexpr size_t kFirstFrame = 128;
    // A frame starts with 16 bytes of sizes, then comes the picture, then the sound. The picture's
    // size is a four-byte number at 8, high byte first, and its low two bytes are enough for a
    // picture this small.
    const size_t firstSound = kFirstFrame + 16 + (file[kFirstFrame + 10] << 8 | file[kFirstFrame + 11]);
    const DamagedFile damaged{graphics, "FMV/CLIP.THP", file, [&] {
                                  fmv.Play("DVD", "clip.THP", false);
                                  int fields = 0;
                                  // An intact movie of two pictures lasts more than three fields,
                                  // and a refused one must end sooner. The limit of 200 keeps a
                                  // movie that does not end from hanging the test.
                                  for (; fmv.IsPlaying() && fields < 200; ++fields) {
                                      host::Sleep(host::SecondsToTicks(kField));
                                      fmv.Update();
                                  }
                                  EXPECT_FALSE(fmv.IsPlaying());
                                  return fields > 3;
                              }};
    // A row holds an offset, the bytes put there and the message expected. Numbers are stored high
    // byte first: {4, 1} at 70 makes the width 0x0401, or 1025, and 48 at 71 makes it 48 although
    // the coded picture is 32 wide.
    damaged.ExpectRefused({
        {0, {'X'}, "it is not a movie of a known version"},
        {8, {0, 0, 0, 64}, "a frame is larger than the header allows"},
        {8, {0x7F}, "there is not enough memory to play it"},
        {12, {0, 0, 0, 14}, "a frame's sound is damaged"},
        {16, {0, 0}, "it has no frames, or an impossible frame rate"},
        {53, {2}, "it has a component that is neither pictures nor sound"},
        {71, {48}, "a picture is damaged"},
        {70, {4, 1}, "its pictures have a size that cannot be drawn"},
        {95, {0}, "it lacks the sound track that was asked for"},
        {kFirstFrame + 9, {1}, "a frame is smaller than its contents"},
        {kFirstFrame + 16, {0}, "a picture is damaged"},
        {firstSound + 1, {1}, "a frame's sound is damaged"},
    });

    graphics.data.Write(damaged.path, std::span(file).first(file.size() - 1));
    ForgetReportedFiles();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(damaged.load());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("CLIP.THP: the file is cut short"));
}

TEST_F(Movies, TheEngineLoopsFromAnyFrameStreamedOrFromMemory)
{
    graphics.data.Write("fmv/clip.thp", Counting(3, 59.94f).Write());
    for (const bool inMemory : {false, true}) {
        ASSERT_TRUE(THPPlayerInit(inMemory ? THPAudioSystem::Player : THPAudioSystem::AudioLibrary));
        ASSERT_TRUE(THPPlayerOpen("DATA_WII/FMV/CLIP.THP", inMemory));
        // The size is known once the movie is open. The buffer belongs to the caller and has to
        // last until the movie is stopped and closed, as it does here to the end of the round.
        const HeapArray<uint8_t> buffer(g_App->secondHeap, THPPlayerCalcNeedMemory());
        THPPlayerSetBuffer(buffer.data());
        // The pictures are 0 to 2, so 3 cannot be the first.
        EXPECT_FALSE(THPPlayerPrepare(3, true, 0));
        ASSERT_TRUE(THPPlayerPrepare(1, true, 0) && THPPlayerPlay());
        EXPECT_FALSE(THPPlayerClose());

        std::vector<int> shown;
        for (int field = 0; field < 7; ++field) {
            host::Sleep(host::SecondsToTicks(kField));
            shown.push_back(THPPlayerDrawCurrentFrame(GXNtsc480IntDf, {0, 0, 32, 16}));
            THPPlayerDrawDone();
        }
        // At 59.94 pictures a second each field shows the next one. The loop goes back to picture
        // 0, not to picture 1 where playing began.
        EXPECT_THAT(shown, testing::ElementsAre(1, 2, 0, 1, 2, 0, 1));
        THPPlayerStop();
        THPPlayerClose();
        THPPlayerQuit();
    }
}

TEST_F(Movies, TheEngineStartsOnceAndForgetsAMovieThatWasLeftOpen)
{
    graphics.data.Write("fmv/clip.thp", Counting(2).Write());
    ASSERT_TRUE(THPPlayerInit(THPAudioSystem::AudioLibrary));
    EXPECT_FALSE(THPPlayerInit(THPAudioSystem::AudioLibrary));
    host::Sleep(host::SecondsToTicks(0.02));  // the sound goes on as before
    ASSERT_TRUE(THPPlayerOpen("DATA_WII/FMV/CLIP.THP", false));
    // Quit without Close has to drop the open movie, or the Open after the next Init would be
    // refused.
    THPPlayerQuit();

    ASSERT_TRUE(THPPlayerInit(THPAudioSystem::AudioLibrary));
    EXPECT_TRUE(THPPlayerOpen("DATA_WII/FMV/CLIP.THP", false));
    THPPlayerClose();
    THPPlayerQuit();
}

TEST_F(Movies, TheEngineReadsTheHeaderPartsAndTheFrameTableInUnitsOf32Bytes)
{
    // The header is at 0, the list of the two components at 48, their descriptions at 68 and 80, the frame table at 96.
    graphics.data.Write("fmv/clip.thp", Counting(3).SetSound(Tone(440, 1, 9000), Tone(440, 1, 9000)).Write());
    ASSERT_TRUE(THPPlayerInit(THPAudioSystem::AudioLibrary));
    {
        const host::DiscTransferLog log;
        ASSERT_TRUE(THPPlayerOpen("DATA_WII/FMV/CLIP.THP", false));
        EXPECT_EQ(log.transfers, (std::vector<host::DiscTransfer>{{0, 64}, {48, 32}, {68, 32}, {80, 32}}));
    }
    const HeapArray<uint8_t> buffer(g_App->secondHeap, THPPlayerCalcNeedMemory());
    THPPlayerSetBuffer(buffer.data());
    {
        // The place of the first frame is found before the sound track is checked.
        const host::DiscTransferLog log;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(THPPlayerPrepare(2, false, 1));
        testing::internal::GetCapturedStderr();
        // Entry n of the table, four bytes long, tells where frame n + 1 begins, so frame 2 is
        // looked up at 96 + 4 = 100. The file has track 0 alone, so asking for track 1 fails after
        // this read.
        EXPECT_EQ(log.transfers, (std::vector<host::DiscTransfer>{{100, 32}}));
    }
    THPPlayerClose();
    THPPlayerQuit();
}

TEST_F(Movies, TheEngineNeedsItsBuffersAndTheDecodersWorkArea)
{
    const auto word = [](const disc::Bytes& file, size_t at) {
        return uint32_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
    };
    const auto align = [](size_t size) { return (size + 31) / 32 * 32; };
    constexpr size_t kPictures = 3 * (512 + 2 * 128);  // Y, U and V of 32 x 16
    constexpr size_t kWorkArea = 4096;

    const disc::Bytes silent = Counting(2).Write();
    const disc::Bytes sounding = Counting(2).SetSound(Tone(440, 1, 9000), Tone(440, 1, 9000)).Write();
    // 100 x 60: Y in 13 x 15 tiles of 8 x 4, more than its area of 6000; U and V of 50 x 30 in 7 x 8.
    const disc::Bytes odd = Movie().AddPicture(Image(100, 60, Color::Red)).Write();
    constexpr size_t kOddPictures = 3 * (104 * 60 + 2 * 56 * 32);
    // Streaming takes ten read buffers of the largest frame, the word at 8; from memory, the movie
    // data, the word at 28, takes their place. Three decoded pictures are added, and with sound
    // six buffers of four bytes for each sample of the longest block, the word at 12.
    const struct {
        const disc::Bytes& file;
        bool inMemory;
        size_t expected;
    } cases[] = {
        {silent, false, 10 * align(word(silent, 8)) + kPictures + kWorkArea},
        {silent, true, align(word(silent, 28)) + kPictures + kWorkArea},
        {sounding, false, 10 * align(word(sounding, 8)) + kPictures + 6 * align(4 * word(sounding, 12)) + kWorkArea},
        {odd, false, 10 * align(word(odd, 8)) + kOddPictures + kWorkArea},
    };
    ASSERT_TRUE(THPPlayerInit(THPAudioSystem::AudioLibrary));
    for (const auto& c : cases) {
        graphics.data.Write("fmv/clip.thp", c.file);
        ASSERT_TRUE(THPPlayerOpen("DATA_WII/FMV/CLIP.THP", c.inMemory));
        EXPECT_EQ(THPPlayerCalcNeedMemory(), c.expected) << c.inMemory;
        THPPlayerClose();
    }
    EXPECT_EQ(THPPlayerCalcNeedMemory(), 0u);
    THPPlayerQuit();
}

TEST(MoviePictures, TheDecoderIsReadyToStart)
{
    EXPECT_TRUE(THPInit());
}

TEST(MovieSound, TheGainGrowsWithTheSquareOfTheVolume)
{
    // The gain is 32768 * volume * volume / (127 * 127), cut to a whole number: 64 gives 8321.5
    // and so 8321. Full volume is 32768, one more than a signed 16-bit number can hold.
    const struct {
        size_t volume;
        uint16_t gain;
    } cases[] = {{0, 0}, {1, 2}, {64, 8321}, {100, 20316}, {126, 32254}, {127, 32768}};
    for (const auto& c : cases)
        EXPECT_EQ(VolumeTable[c.volume], c.gain) << c.volume;
}

TEST(MovieSound, AMonoBlockLaidOutByHandPlaysOnBothSides)
{
    // Factors count in units of 1/2048, so 0x0800 is a factor of 1.
    uint8_t block[88] = {0, 0, 0, 0, 0, 0, 0, 3, 0x08, 0x00};  // predictor 0 repeats the last sample
    block[73] = 100;                                           // which is 100
    block[80] = 0x02;                                          // a scale of 4
    block[81] = 0x1F;                                          // +1, -1
    block[82] = 0x70;                                          // +7
    host::StereoSample out[3];
    EXPECT_EQ(THPAudioDecode(out, block), 3u);
    using Pair = host::StereoSample;
    // 100 + 4 is 104, 104 - 4 is 100 and 100 + 7 * 4 is 128. The low half of byte 82 plays no
    // part, as the block announces 3 samples.
    EXPECT_THAT(out, testing::ElementsAre(Pair{104, 104}, Pair{100, 100}, Pair{128, 128}));
}

TEST(MovieNames, TheExtensionIsAddedInPlaceOrCutToTheRoomThereIs)
{
    char name[16] = "intro";
    // Source and target are the same array, so the name must not be overwritten before it is read.
    ZRFmv::GetFilenameForSystem(name, name);
    EXPECT_STREQ(name, "intro.THP");

    char small[8];
    // Eight bytes hold seven characters and the closing zero, so "HP" is cut off.
    ZRFmv::GetFilenameForSystem("intro", small);
    EXPECT_STREQ(small, "intro.T");
}

TEST(MovieActions, PlayAndStopByName)
{
    using namespace disc::scene;
    Scene scene("World_Test");
    scene.Script("play", {Do("PLAY_FMV", "clip", 1)}).Script("stop", {Do("STOP_FMV")});
    TestStage stage(scene);
    stage.data.Write("fmv/clip.thp", Counting(9).Write());
    g_App->fmv->Init();

    // Registering a callback returns the one it replaces, so the current one is learnt by taking
    // it out and putting it back at once.
    const AIDCallback gameCallback = AIRegisterDMACallback(nullptr);
    AIRegisterDMACallback(gameCallback);
    // Stopping while nothing plays must leave the player able to start.
    stage.Execute("stop");
    stage.Execute("play");
    EXPECT_TRUE(g_App->fmv->IsPlaying() && g_App->fmv->GetCancel());
    stage.Execute("stop");
    EXPECT_FALSE(g_App->fmv->IsPlaying());
    // After the stop the game's sound callback must be in place again, and not one that the movie
    // put there.
    EXPECT_EQ(AIRegisterDMACallback(gameCallback), gameCallback);
}

}  // namespace
