/*
 * Reads ADPCM clips from big-endian sound files and gives each usable one a mixer voice, held from
 * Load to Unload. A damaged clip gets no voice, and Play then does nothing for it.
 */
#include "host/home/MenuSounds.h"

namespace host {
namespace {

constexpr float kGain = 0.5f;

uint16_t Take16(std::span<const uint8_t>& file)
{
    const auto value = static_cast<uint16_t>(file[0] << 8 | file[1]);
    file = file.subspan(2);
    return value;
}

}  // namespace

MenuSounds::Clip MenuSounds::ReadClip(std::span<const uint8_t>& file)
{
    Clip clip;
    // Covers all the Take16 calls below, which check nothing themselves.
    if (file.size() < sizeof(adpcm::Coefficients) + sizeof(uint32_t))
        return clip;
    for (int16_t& coefficient : clip.adpcm.coefficients)
        coefficient = static_cast<int16_t>(Take16(file));
    // Taken in a statement of its own, because the operands of | have no fixed order and the
    // halves could be swapped.
    const uint32_t high = Take16(file);
    const uint32_t samples = high << 16 | Take16(file);
    if (samples == 0 || adpcm::BytesForSamples(samples) > file.size())
        return clip;

    clip.address = {.data = file.data(),
                    .loopAddress = adpcm::AddressOfSample(0),
                    .endAddress = adpcm::AddressOfSample(samples - 1),
                    .currentAddress = adpcm::AddressOfSample(0)};
    file = file.subspan(adpcm::BytesForSamples(samples));
    return clip;
}

bool MenuSounds::Holds(std::span<const uint8_t> file, int clips)
{
    while (clips > 0 && ReadClip(file).address.data)
        --clips;
    return clips == 0;
}

void MenuSounds::Load(std::span<const uint8_t> file, std::span<const uint8_t> speakerFile)
{
    // Frees the earlier voices before their pointers are overwritten.
    Unload();
    // Braces evaluate from left to right, so Open is read before Choose.
    m_clips = {ReadClip(file), ReadClip(file), ReadClip(speakerFile)};
    for (Clip& clip : m_clips) {
        if (clip.address.data)
            clip.voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, nullptr);
    }
}

void MenuSounds::Unload()
{
    for (Clip& clip : m_clips) {
        if (clip.voice)
            AXFreeVoice(clip.voice);
        // Clearing the voice makes a second Unload harmless.
        clip = {};
    }
}

void MenuSounds::Play(MenuSound sound)
{
    const Clip& clip = m_clips[static_cast<size_t>(sound)];
    if (!clip.voice)
        return;
    if (sound == MenuSound::Move) {
        AXSetVoiceRmtOn(clip.voice, true);
        AXSetVoiceRmtMix(clip.voice, kGain);
    } else {
        AXSetVoiceMix(clip.voice, {.left = kGain, .right = kGain});
    }
    // Set on every play, so the clip starts again from its first sample.
    AXSetVoiceAddr(clip.voice, clip.address);
    AXSetVoiceAdpcm(clip.voice, clip.adpcm);
    AXSetVoiceSrc(clip.voice, AX_UNIT_RATIO);
    AXSetVoiceState(clip.voice, AXVoiceState::Running);
}

}  // namespace host
