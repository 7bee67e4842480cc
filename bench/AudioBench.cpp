#include "platform/audio/HALAudio.h"
#include "tests/support/TestAudio.h"

#include <benchmark/benchmark.h>

namespace {

/// Each iteration is a second of sound, so its rate is the multiple of real time. The argument is the effects' sample
/// rate: at any but 32000 Hz they are resampled.
void MixEveryVoiceWithReverb(benchmark::State& state)
{
    const auto rate = static_cast<uint32_t>(state.range(0));
    const Samples music = Tone(440.0, 10.0, 3000.0);
    const TestAudio audio;
    audio.data.Write("audio/streams/music.adp", disc::WriteStream(music, music));
    audio.Load("streams", disc::StreamBank{{{"one", "music"}, {"two", "music"}}});
    audio.Load("effects", disc::SoundBank{{{"hum", Tone(700.0, 1.0, 300.0, rate), "", 0.0f, rate, true}}});

    audio->GetHAL()->SetEffect(EFFECTTYPE{9}, 1.0f);
    for (const char* name : {"one", "two"})
        audio->PlayStream(name, true, true, nullptr, ZRAudio::kDefaultVolume);
    for (uint32_t i = 0; i < ZRAudio::kVoiceCount; ++i)
        audio->PlaySFX("hum", true, true, nullptr, ZRAudio::kDefaultVolume);

    for (auto _ : state)
        audio.Run(1.0);
    state.counters["times real time"] = {1.0, benchmark::Counter::kIsIterationInvariantRate};
}
BENCHMARK(MixEveryVoiceWithReverb)->Arg(32000)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

void EncodeFiveMinutesOfStereo(benchmark::State& state)
{
    const Samples left = Tone(440.0, 300.0, 9000.0);
    const Samples right = Tone(660.0, 300.0, 9000.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(disc::WriteStream(left, right));
}
BENCHMARK(EncodeFiveMinutesOfStereo)->Unit(benchmark::kSecond);

}  // namespace
