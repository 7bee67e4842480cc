// The section of the sample disc that is heard: the songs with their charts, the menu's music and the effects.

#include "disc/formats/DiscFolder.h"
#include "disc/formats/audio/AdpcmEncoder.h"
#include "disc/sample/sound/Charts.h"
#include "disc/sample/sound/Effects.h"
#include "disc/sample/sound/Songs.h"

#include <future>

namespace disc {
namespace {

using namespace catalogue;

// The coefficients are fitted to these samples and have to be written with them, since the stream
// can only be decoded with the set it was encoded with. The music is mono, so one encoded channel
// is passed for both sides.
void WriteMusic(const DiscFolder& disc, const std::string& name, std::span<const int16_t> samples)
{
    const host::adpcm::Coefficients coefficients = FitAdpcmCoefficients({samples});
    const Bytes channel = EncodeAdpcm(samples, coefficients);
    disc.Write("audio/streams/" + name + ".adp", WriteEncodedStream(channel, channel, coefficients));
}

void WriteCharts(const DiscFolder& disc, const Song& song)
{
    for (const Difficulty difficulty : kDifficulties) {
        for (const bool withMiniEvent : {false, true}) {
            disc.Write(Chart::Path(song.name, song.name, ChartSuffix(difficulty, withMiniEvent)),
                       MakeChart(song, difficulty, withMiniEvent).Data());
        }
    }
}

void Generate(const DiscFolder& disc)
{
    StreamBank streams{{{kMenuMusic, kMenuMusic, kMusicCategory}}};
    for (const Song& song : kSongs) {
        streams.streams.push_back({song.name, song.name, kMusicCategory});
        WriteCharts(disc, song);
    }
    disc.Write(std::string("audio/streams/") + kStreamBank + ".stb", WriteStreamBank(streams));

    std::vector<std::future<void>> jobs;
    // Each song gets its own thread. The captured references stay good because the futures of
    // std::async wait for their threads when destroyed, even if the menu's music throws first.
    for (const Song& song : kSongs)
        jobs.push_back(std::async(std::launch::async, [&] { WriteMusic(disc, song.name, RecordSong(song)); }));
    WriteMusic(disc, kMenuMusic, RecordMenuMusic());
    disc.Write(std::string("audio/sfx/") + kSoundBank + ".sbk", WriteSoundBank(RecordEffects()));
    // get() also passes on an exception from its thread; without it a song that failed to record
    // would go unnoticed.
    for (std::future<void>& job : jobs)
        job.get();
}

}  // namespace
}  // namespace disc

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, disc::Generate);
}
