/*
 * Plays one voice: Mix splits the output at the moment a scheduled update falls due, and MixRange
 * renders the part on either side with the settings then in force. For each part, Resample asks
 * Decode for just the source samples it needs, and the gains then spread them over the buses.
 * Address, decoder history, phase and ramp carry over from call to call, so the output must be
 * mixed in order and without gaps.
 */
#include "host/audio/MixerVoice.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace host {
namespace {

// Bounds the stack buffer in Resample, so a higher ratio is cut down to this one.
constexpr uint32_t kMaxRatio = 8 * AX_UNIT_RATIO;

/// A running voice takes this long to reach a new gain, so that a fade makes no zipper noise.
constexpr uint32_t kRampSamples = kAudioFrameSamples;

/// Always a whole frame, for the compiler to vectorise.
void AddScaled(const float* __restrict samples, float gain, float* __restrict bus)
{
    if (gain == 0.0f)
        return;
    for (uint32_t i = 0; i < kAudioFrameSamples; ++i)
        bus[i] += samples[i] * gain;
}

/// Fills a frame with silence, but for `count` samples from `first` on that step through `source` from `phase`.
void Interpolate(const int16_t* source, uint32_t phase, uint32_t ratio, float* samples, uint32_t first, uint32_t count)
{
    // Only the fetching has to go one sample at a time.
    int16_t pairs[kAudioFrameSamples][2] = {};
    uint32_t position = phase;
    for (auto& pair : std::span(pairs).subspan(first, count)) {
        position += ratio;
        std::memcpy(pair, source + position / AX_UNIT_RATIO, sizeof pair);
    }

    // For a `first` above 0 this may wrap below zero, but the additions undo that by the time `i`
    // reaches `first`. The samples before it have pairs of zeros, so their weights do not matter.
    position = phase - first * ratio;
    for (uint32_t i = 0; i < kAudioFrameSamples; ++i) {
        position += ratio;
        const float weight = static_cast<float>(position % AX_UNIT_RATIO) / AX_UNIT_RATIO;
        samples[i] = pairs[i][0] + static_cast<float>(pairs[i][1] - pairs[i][0]) * weight;
    }
}

}  // namespace

void MixerVoice::Schedule(const VoiceUpdate& update, int64_t due)
{
    // An update that overtakes another joins it. Only a start or a stop insists on its own moment.
    if (!m_scheduled || update.state)
        m_due = due;
    // Settings are replaced as a whole, while an address, history or state still pending survives
    // unless the new update brings its own. A start followed by a mere change of gain thus stays a
    // start.
    const VoiceUpdate earlier = m_scheduled.value_or(VoiceUpdate{});
    m_scheduled = {.settings = update.settings,
                   .address = update.address ? update.address : earlier.address,
                   .history = update.history ? update.history : earlier.history,
                   .state = update.state ? update.state : earlier.state};
}

AXVoiceState MixerVoice::State() const
{
    if (m_scheduled && m_scheduled->state)
        return *m_scheduled->state;
    return m_running ? AXVoiceState::Running : AXVoiceState::Stopped;
}

uint32_t MixerVoice::Address() const
{
    return m_scheduled ? m_scheduled->address.value_or(m_address) : m_address;
}

void MixerVoice::Mix(MixerBuses& buses, int64_t position, uint32_t count)
{
    uint32_t done = 0;
    if (m_scheduled && m_due < position + count) {
        // With position 960, count 96 and an update due at 1000, 40 samples keep the old settings
        // and 56 get the new ones. An update that is overdue applies before the first sample.
        done = static_cast<uint32_t>(std::max<int64_t>(m_due - position, 0));
        MixRange(buses, 0, done);
        Apply(*m_scheduled);
        m_scheduled.reset();
    }
    MixRange(buses, done, count - done);
}

void MixerVoice::Apply(const VoiceUpdate& update)
{
    m_settings = update.settings;
    // Tested before the new state is taken over: a voice that starts from rest has its gains at
    // once, and only one already sounding fades to them. A change during a ramp starts a full new
    // ramp from the gains reached so far.
    if (!m_running)
        m_gains = m_settings.mix;
    m_rampLeft = m_gains == m_settings.mix ? 0 : kRampSamples;

    if (update.address) {
        m_address = *update.address;
        // A whole unit of phase means that the last output lay exactly on m_current, so at the
        // unit ratio the next output is the first sample decoded from the new address.
        m_phase = AX_UNIT_RATIO;
        m_previous = m_current = 0;
    }
    m_history = update.history.value_or(m_history);
    if (update.state)
        m_running = update.state == AXVoiceState::Running && m_settings.sound.data;
}

void MixerVoice::MixRange(MixerBuses& buses, uint32_t first, uint32_t count)
{
    if (!m_running || count == 0)
        return;
    float samples[kAudioFrameSamples];
    Resample(samples, first, count);
    // MixRamp must come first: it zeroes the samples it has mixed, so that AddScaled adds only
    // those after the ramp.
    MixRamp(buses, samples, first, count);
    AddScaled(samples, m_gains.left, buses.left);
    AddScaled(samples, m_gains.right, buses.right);
    AddScaled(samples, m_gains.send, buses.send);
}

void MixerVoice::Decode(std::span<int16_t> out)
{
    const AXVoiceAddr& sound = m_settings.sound;
    while (!out.empty() && m_running) {
        if (m_address <= sound.endAddress) {
            const uint32_t frameStart = m_address - m_address % adpcm::kFrameNibbles;
            // The end address is itself played, hence the `last + 1` below. From address 18 with
            // an end of 20, three samples are decoded and the address becomes 21, which is past
            // the end.
            const uint32_t last = std::min(frameStart + adpcm::kFrameNibbles - 1, sound.endAddress);
            const auto count = std::min(last + 1 - m_address, static_cast<uint32_t>(out.size()));
            adpcm::DecodeWithinFrame(sound.data, m_address, m_settings.coefficients, m_history, out.first(count));
            out = out.subspan(count);
            m_address += count;
            // The next frame opens with its header, which holds no samples: 16 becomes 18.
            if (m_address % adpcm::kFrameNibbles == 0)
                m_address += adpcm::kHeaderNibbles;
        }
        if (m_address <= sound.endAddress)
            continue;

        m_running = sound.looped;
        if (sound.looped)
            m_address = sound.loopAddress;
        // A Normal voice takes up the history stored for its loop point; other types decode on
        // with the history they have.
        if (m_settings.type == AXVoiceType::Normal)
            m_history = m_settings.loopHistory;
    }
    std::fill(out.begin(), out.end(), int16_t{0});
}

void MixerVoice::Resample(float* samples, uint32_t first, uint32_t count)
{
    const uint32_t ratio =
        m_settings.resampling == AXSrcType::None ? AX_UNIT_RATIO : std::min(m_settings.ratio, kMaxRatio);
    const uint32_t end = m_phase + ratio * count;
    // Outputs lie at m_phase plus multiples of the ratio, counted from source[0]. From a phase of
    // one unit, two samples at a ratio of 1.5 end at 4 units and need 3 new samples. Taking 1 off
    // keeps an output that lands exactly on a sample from fetching the one after it.
    const uint32_t needed = (end - 1) / AX_UNIT_RATIO;

    int16_t source[3 + kAudioFrameSamples * kMaxRatio / AX_UNIT_RATIO];
    source[0] = m_previous;
    source[1] = m_current;
    Decode({source + 2, needed});
    source[2 + needed] = 0;  // read only with a weight of 0

    // Here each output falls on a source sample, so copying gives what interpolation would.
    if (ratio == AX_UNIT_RATIO && m_phase == AX_UNIT_RATIO) {
        int16_t frame[kAudioFrameSamples] = {};
        std::copy_n(source + 2, count, frame + first);
        std::copy_n(frame, kAudioFrameSamples, samples);
    } else {
        Interpolate(source, m_phase, ratio, samples, first, count);
    }
    m_previous = source[needed];
    m_current = source[needed + 1];
    // Stays above 0 and at most one unit, so `end - 1` cannot wrap at the next call, even with a
    // ratio of 0.
    m_phase = end - needed * AX_UNIT_RATIO;
}

void MixerVoice::MixRamp(MixerBuses& buses, float* samples, uint32_t first, uint32_t count)
{
    const AXVoiceMix& target = m_settings.mix;
    for (uint32_t i = first; i < first + count && m_rampLeft > 0; ++i) {
        // Dividing what is left of the way by the samples left gives a straight line: with 4 left,
        // a gain going from 0 to 1 passes 0.25, 0.5 and 0.75.
        const float step = 1.0f / static_cast<float>(m_rampLeft--);
        const float sample = std::exchange(samples[i], 0.0f);
        buses.left[i] += sample * (m_gains.left += (target.left - m_gains.left) * step);
        buses.right[i] += sample * (m_gains.right += (target.right - m_gains.right) * step);
        buses.send[i] += sample * (m_gains.send += (target.send - m_gains.send) * step);
    }
    // Removes rounding errors, so that Apply can compare gains for equality and a silent bus has a
    // gain of exactly 0.
    if (m_rampLeft == 0)
        m_gains = target;
}

}  // namespace host
