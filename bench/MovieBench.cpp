/*
 * Times the decoding of one 640 by 480 movie picture, in the host's THPVideoDecode and in ffmpeg.
 * Both are fed the same synthetic picture: the first decodes a single encoded picture over and
 * over in memory, the second a file that repeats it. Both results are the time for one picture, so
 * they can be compared directly.
 */
#include "disc/formats/picture/MovieWriter.h"
#include "host/movie/THP.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

/// Smooth colour under fine detail.
disc::Image BusyPicture()
{
    disc::Image image(kWidth, kHeight);
    // The result stays between 28 and 228, so the conversion to a byte cannot overflow.
    const auto wave = [](double phase) { return static_cast<uint8_t>(128 + 100 * std::sin(phase)); };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            image.At(x, y) = {wave(x / 23.0), wave(x * y / 900.0), wave(y / 17.0)};
    }
    return image;
}

void DecodeAMoviePicture(benchmark::State& state)
{
    const disc::Bytes picture = disc::EncodeMoviePicture(BusyPicture(), 90);
    // The two colour planes have half the width and half the height, so each takes a quarter of
    // the 307,200 bytes of y.
    disc::Bytes y(kWidth * kHeight), u(y.size() / 4), v(y.size() / 4);
    alignas(32) uint8_t work[kTHPWorkAreaSize];
    for (auto _ : state)
        benchmark::DoNotOptimize(THPVideoDecode(picture, kWidth, kHeight, {y.data(), u.data(), v.data()}, work));
}
BENCHMARK(DecodeAMoviePicture)->Unit(benchmark::kMillisecond);

/// The difference between a long and a short run of ffmpeg leaves out its start-up.
void DecodeAMoviePictureInFfmpeg(benchmark::State& state)
{
    constexpr int kPictures = 1000;
    const TempFolder folder;
    const disc::Image image = BusyPicture();
    disc::Movie movie;
    // One picture more than kPictures, because the long run below asks for kPictures + 1.
    for (int i = 0; i <= kPictures; ++i)
        movie.AddPicture(image);
    const std::string path = folder.Write("busy.thp", movie.Write());

    const auto run = [&](int pictures) {
        const auto start = std::chrono::steady_clock::now();
        const std::string command = "ffmpeg -nostdin -v error -threads 1 -i '" + path + "' -frames:v " +
                                    std::to_string(pictures) + " -f null -";
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ffmpeg failed");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The runs decode 1,001 pictures and 1, so the difference is the time of exactly 1,000.
    for (auto _ : state)
        state.SetIterationTime((run(kPictures + 1) - run(1)) / kPictures);
}
BENCHMARK(DecodeAMoviePictureInFfmpeg)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
