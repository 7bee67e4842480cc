/*
 * Renders notes to mono sound with FluidSynth and masters it to 16-bit samples. Record asks TakeOf
 * for each note; TakeOf has the synthesiser play a note it has not met before, scales it to unit
 * loudness, finds its attack and keeps it in m_takes. Record then adds the takes at their moments,
 * once dry and once into a reverb send, and fades out the end. The mix may exceed full scale, so
 * it has to pass through MasterMusic or MasterEffect, which set the level before quantising.
 */
#include "disc/sample/sound/Studio.h"

#include "disc/formats/Require.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <string>

namespace disc {
namespace {

// Rounds to the nearest sample: 0.02 s is 640. The time must not be negative, since the result is
// unsigned.
constexpr size_t SamplesIn(double seconds)
{
    return static_cast<size_t>(seconds * kStudioRate + 0.5);
}

float Gain(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

float Peak(std::span<const float> wave)
{
    float peak = 0.0f;
    for (const float sample : wave)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float RootMeanSquare(std::span<const float> wave)
{
    return static_cast<float>(std::sqrt(std::inner_product(wave.begin(), wave.end(), wave.begin(), 0.0) / wave.size()));
}

void Scale(Wave& wave, float gain)
{
    for (float& sample : wave)
        sample *= gain;
}

// The last sample is multiplied by 0 and the factor grows towards the front. The wave must hold at
// least `samples` samples, or the index runs off its beginning.
void FadeOut(Wave& wave, size_t samples)
{
    for (size_t i = 0; i < samples; ++i)
        wave[wave.size() - 1 - i] *= static_cast<float>(i) / samples;
}

/// Some of the sound font's samples lie off centre, which would count as loudness and thump at either end.
void RemoveRumble(Wave& wave)
{
    constexpr float kFollowing = 0.006f;  // a corner of 30 Hz
    float rumble = 0.0f;
    for (float& sample : wave) {
        rumble = std::lerp(rumble, sample, kFollowing);
        sample -= rumble;
    }
}

/// Where the wave first comes near the strength of its opening.
size_t FindAttack(std::span<const float> wave)
{
    // Needs a wave of at least 960 samples. The search ends within them, as their own peak passes
    // a quarter of itself.
    const float threshold = 0.25f * Peak(wave.first(SamplesIn(0.03)));
    return std::ranges::find_if(wave, [=](float sample) { return std::abs(sample) >= threshold; }) - wave.begin();
}

/// The level of a note's loudest tenth of a second.
float Loudness(std::span<const float> wave)
{
    constexpr size_t kWindow = SamplesIn(0.1);
    float loudest = 0.0f;
    for (size_t from = 0; from + kWindow <= wave.size(); from += kWindow / 2)
        loudest = std::max(loudest, RootMeanSquare(wave.subspan(from, kWindow)));
    return loudest;
}

/// Damped echoes side by side, smeared by all-pass filters. They die away in about a second.
Wave Reverberate(const Wave& dry)
{
    constexpr float kFeedback = 0.78f;
    constexpr float kDamping = 0.35f;
    constexpr float kEchoLevel = 0.2f;
    constexpr float kDiffusion = 0.6f;

    Wave wet(dry.size());
    // Each delay line is a ring: slot i % delay still holds what was stored `delay` samples ago,
    // so it is read before it is overwritten. The delays are primes, so their echoes seldom fall
    // together. A feedback below 1 makes each round weaker.
    for (const size_t delay : {887, 1013, 1109, 1237, 1361, 1499}) {
        Wave line(delay);
        float damped = 0.0f;
        for (size_t i = 0; i < dry.size(); ++i) {
            float& echo = line[i % delay];
            wet[i] += kEchoLevel * echo;
            damped = std::lerp(echo, damped, kDamping);
            echo = dry[i] + kFeedback * damped;
        }
    }
    for (const size_t delay : {347, 163, 59}) {
        Wave line(delay);
        for (size_t i = 0; i < wet.size(); ++i) {
            const float delayed = line[i % delay];
            line[i % delay] = wet[i] + kDiffusion * delayed;
            wet[i] = delayed - kDiffusion * line[i % delay];
        }
    }
    return wet;
}

/// Turns the level down just ahead of every peak beyond the ceiling, and up again slowly after it.
void Limit(Wave& wave, float ceiling)
{
    constexpr float kAttackStep = 1.0f / SamplesIn(0.005);
    constexpr float kReleaseStep = 1.0f / SamplesIn(0.15);

    Wave gains(wave.size());
    float gain = 1.0f;
    // Runs backwards, so that the gain starts down before a peak arrives. With a ceiling of 0.5, a
    // peak of 1.0 needs a gain of 0.5; at 1/160 a sample the descent begins 80 samples ahead.
    for (size_t i = wave.size(); i-- > 0;)
        gains[i] = gain = std::min(gain + kAttackStep, ceiling / std::max(ceiling, std::abs(wave[i])));
    for (size_t i = 0; i < wave.size(); ++i) {
        // Recovers by at most 1/4800 a sample and never rises above gains[i], so the ceiling still
        // holds.
        gain = std::min(gain + kReleaseStep, gains[i]);
        wave[i] *= gain;
    }
}

// Samples must lie within -1 to 1, as the cast to 16 bits does not clamp.
std::vector<int16_t> Quantise(const Wave& wave)
{
    std::vector<int16_t> samples(wave.size());
    std::ranges::transform(wave, samples.begin(),
                           [](float x) { return static_cast<int16_t>(std::lround(x * INT16_MAX)); });
    return samples;
}

}  // namespace

class Studio::Synthesiser {
public:
    Synthesiser()
    {
        // The library sets up tables and a cache of samples that all its synthesisers share.
        static std::mutex setUp;
        const std::lock_guard lock(setUp);

        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", kStudioRate);
        for (const char* feature : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"})
            fluid_settings_setint(m_settings.get(), feature, 0);
        m_synth.reset(new_fluid_synth(m_settings.get()));
        Require(m_synth && fluid_synth_sfload(m_synth.get(), SOUND_FONT, true) != FLUID_FAILED,
                "cannot load the sound font " SOUND_FONT);
    }

    /// A key held for so many blocks, and its release.
    Wave Play(int program, int key, int blocks)
    {
        const bool isDrum = program == Instrument::kDrumKit;
        const int channel = isDrum ? kDrumChannel : 0;
        fluid_synth_program_change(m_synth.get(), channel, isDrum ? 0 : program);
        fluid_synth_noteon(m_synth.get(), channel, key, kVelocity);

        Wave wave;
        for (int i = 0; i < blocks; ++i)
            RenderBlock(wave);
        fluid_synth_noteoff(m_synth.get(), channel, key);
        // The release is followed until no voice sounds, but for at most 50 blocks, which is one
        // second. The fade below brings a release cut short down to zero without a click.
        for (int i = 0; i < kLongestRelease && fluid_synth_get_active_voice_count(m_synth.get()) > 0; ++i)
            RenderBlock(wave);
        RemoveRumble(wave);
        FadeOut(wave, kBlock);

        // Cuts what still sounds and throws away one block, so that nothing of this key reaches
        // the next take.
        fluid_synth_all_sounds_off(m_synth.get(), channel);
        Wave discarded;
        RenderBlock(discarded);
        return wave;
    }

    static constexpr size_t kBlock = SamplesIn(0.02);

private:
    static constexpr int kDrumChannel = 9;
    static constexpr int kVelocity = 105;
    static constexpr int kLongestRelease = 50;  // blocks

    void RenderBlock(Wave& wave)
    {
        float left[kBlock];
        float right[kBlock];
        fluid_synth_write_float(m_synth.get(), kBlock, left, 0, 1, right, 0, 1);
        for (size_t i = 0; i < kBlock; ++i)
            wave.push_back(left[i] + right[i]);
    }

    // Declared before the synthesiser, so destroyed after it: FluidSynth needs the settings for as
    // long as the synthesiser lives.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> m_settings{new_fluid_settings(),
                                                                              delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> m_synth{nullptr, delete_fluid_synth};
};

Studio::Studio() : m_synthesiser(std::make_unique<Synthesiser>()) {}

Studio::~Studio() = default;

const Studio::Take& Studio::TakeOf(const Note& note)
{
    constexpr double kDrumLength = 2.0;
    constexpr double kShortestLength = 0.1;
    const int program = note.instrument.program;
    const double length = program == Instrument::kDrumKit ? kDrumLength : std::max(note.length, kShortestLength);
    // Cut down to whole blocks: 0.25 s is 8000 samples and gives 12, so notes of nearly the same
    // length share a take. The shortest length gives 5 blocks, just the 3200 samples that one
    // window of Loudness needs.
    const int blocks = static_cast<int>(SamplesIn(length) / Synthesiser::kBlock);

    // Level and reverb are not part of the key, as Record applies them.
    Take& take = m_takes[{program, note.key, blocks}];
    if (take.wave.empty()) {
        take.wave = m_synthesiser->Play(program, note.key, blocks);
        const float loudness = Loudness(take.wave);
        Require(loudness > 1e-5f, "program " + std::to_string(program) + " has no key " + std::to_string(note.key));
        Scale(take.wave, 1.0f / loudness);
        take.attack = FindAttack(take.wave);
    }
    return take;
}

Wave Studio::Record(std::span<const Note> notes, double seconds)
{
    Wave mix(SamplesIn(seconds));
    Wave send(mix.size());
    for (const Note& note : notes) {
        const Take& take = TakeOf(note);
        const float gain = Gain(note.instrument.level);
        const size_t moment = SamplesIn(note.time);
        // Starts the take early, so that its attack falls on the moment. With an attack at 300 and
        // a moment of 16000, copying begins at 15700. With a moment of 100, the first 200 samples
        // of the take are left out.
        const size_t lead = std::min(take.attack, moment);
        for (size_t from = take.attack - lead, to = moment - lead; from < take.wave.size() && to < mix.size();
             ++from, ++to) {
            mix[to] += gain * take.wave[from];
            send[to] += gain * note.instrument.reverb * take.wave[from];
        }
    }
    std::ranges::transform(mix, Reverberate(send), mix.begin(), std::plus());
    FadeOut(mix, std::min(mix.size() / 3, SamplesIn(0.8)));
    return mix;
}

std::vector<int16_t> MasterMusic(Wave wave, float loudness)
{
    Scale(wave, Gain(loudness) / RootMeanSquare(wave));
    Limit(wave, kMusicCeiling);
    return Quantise(wave);
}

std::vector<int16_t> MasterEffect(Wave wave, float peak)
{
    Scale(wave, peak / Peak(wave));
    return Quantise(wave);
}

}  // namespace disc
