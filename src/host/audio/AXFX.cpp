#include "host/audio/AXFX.h"

#include "host/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace host {
namespace {

constexpr uint32_t kMaxEarlyMode = 7;
constexpr uint32_t kMaxFusedMode = 5;

// Lengths in samples. They share no factor, so that their echoes do not pile up.
constexpr uint32_t kEarlyTaps[] = {163, 269, 397, 499};    // of the nearest walls; to the left and right in turn
constexpr uint32_t kCombLengths[] = {557, 677, 811, 941};  // of the smallest room
constexpr uint32_t kSmearLengths[] = {149, 211};           // left, right

/// Below this a tail is silence; left alone it would decay into slow denormal numbers.
constexpr float kInaudible = 1e-6f;

template <uint32_t Capacity>
class DelayLine {
public:
    static constexpr uint32_t kMaxDelay = Capacity - 1;

    /// What was written so many writes ago; 1 is the latest.
    float Read(uint32_t delay) const { return m_samples[(m_next - delay) % Capacity]; }
    void Write(float sample) { m_samples[m_next++ % Capacity] = std::abs(sample) < kInaudible ? 0.0f : sample; }

private:
    float m_samples[Capacity] = {};
    uint32_t m_next = 0;
};

}  // namespace

/// A few distinct reflections, then a tail from four damped feedback delays that an all-pass filter smears on each
/// side.
class Reverb {
public:
    explicit Reverb(const AXFXReverbParameters& parameters) : m_parameters(parameters)
    {
        const float preDelay = std::max(std::min(parameters.preDelay, parameters.preDelayMax), 0.0f) * kSampleRate;
        m_preDelay = 1 + static_cast<uint32_t>(std::min<float>(preDelay, m_input.kMaxDelay - 1));
        m_wallDistance = 2 + std::min(parameters.earlyMode, kMaxEarlyMode);

        for (size_t i = 0; i < std::size(m_combs); ++i) {
            Comb& comb = m_combs[i];
            comb.length = kCombLengths[i] * (4 + std::min(parameters.fusedMode, kMaxFusedMode)) / 4;
            const double roundTrip = static_cast<double>(comb.length) / kSampleRate;
            if (parameters.fusedTime > 0.0f)
                comb.feedback = static_cast<float>(std::pow(0.001, roundTrip / parameters.fusedTime));
        }
    }

    void Process(std::span<const float> send, float* left, float* right)
    {
        const float earlyGain = m_parameters.earlyGain * m_parameters.outGain;
        const float fusedGain = m_parameters.fusedGain * m_parameters.outGain;
        for (size_t i = 0; i < send.size(); ++i) {
            m_input.Write(send[i]);
            const float delayed = m_input.Read(m_preDelay);
            float tail[std::size(kCombLengths)];
            for (size_t comb = 0; comb < std::size(tail); ++comb)
                tail[comb] = Recirculate(m_combs[comb], delayed);

            // Opposite signs make the two sides differ, which is heard as width.
            left[i] += earlyGain * Reflections(0) + fusedGain * Smear(0, tail[0] + tail[1] + tail[2] + tail[3]);
            right[i] += earlyGain * Reflections(1) + fusedGain * Smear(1, tail[0] - tail[1] + tail[2] - tail[3]);
        }
    }

private:
    struct Comb {
        DelayLine<4096> line;
        uint32_t length = 0;
        float feedback = 0.0f;
        float lowPass = 0.0f;
    };

    float Reflections(size_t side) const
    {
        return 0.6f * m_input.Read(kEarlyTaps[side] * m_wallDistance / 2) +
               0.4f * m_input.Read(kEarlyTaps[side + 2] * m_wallDistance / 2);
    }

    float Recirculate(Comb& comb, float input) const
    {
        const float echo = comb.line.Read(comb.length);
        comb.lowPass = echo + (comb.lowPass - echo) * m_parameters.damping;
        if (std::abs(comb.lowPass) < kInaudible)
            comb.lowPass = 0.0f;
        comb.line.Write(input + comb.lowPass * comb.feedback);
        return echo / std::size(kCombLengths);
    }

    float Smear(size_t side, float input)
    {
        const float delayed = m_smear[side].Read(kSmearLengths[side]);
        const float stored = input + delayed * m_parameters.coloration;
        m_smear[side].Write(stored);
        return delayed - stored * m_parameters.coloration;
    }

    AXFXReverbParameters m_parameters;
    DelayLine<4096> m_input;
    uint32_t m_preDelay = 0;
    uint32_t m_wallDistance = 0;
    Comb m_combs[std::size(kCombLengths)];
    DelayLine<256> m_smear[std::size(kSmearLengths)];
};

}  // namespace host

namespace {

void* (*g_allocate)(uint32_t size) = nullptr;
void (*g_release)(void* block) = nullptr;

/// Swaps the work area between two calls of the callback, which may be running on another thread.
void Replace(AXFXReverbStdExp* reverb, host::Reverb* work)
{
    {
        const std::lock_guard guard(host::TheMixer().lock);
        std::swap(reverb->work, work);
    }
    if (work)
        g_release(work);
}

}  // namespace

void AXFXSetHooks(void* (*allocate)(uint32_t size), void (*release)(void* block))
{
    g_allocate = allocate;
    g_release = release;
}

bool AXFXReverbStdExpInit(AXFXReverbStdExp* reverb)
{
    AXFXReverbStdExpShutdown(reverb);
    void* memory = g_allocate(sizeof(host::Reverb));
    if (memory)
        Replace(reverb, new (memory) host::Reverb(reverb->parameters));
    return memory != nullptr;
}

void AXFXReverbStdExpShutdown(AXFXReverbStdExp* reverb)
{
    Replace(reverb, nullptr);
}

bool AXFXReverbStdExpSettings(AXFXReverbStdExp* reverb)
{
    return reverb->work && AXFXReverbStdExpInit(reverb);
}

void AXFXReverbStdExpCallback(std::span<const float> send, float* left, float* right, void* context)
{
    if (host::Reverb* work = static_cast<AXFXReverbStdExp*>(context)->work)
        work->Process(send, left, right);
}
