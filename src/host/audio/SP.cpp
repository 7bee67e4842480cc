/*
 * Checks a bank's sound table against its samples, binds the two, and sets up voices from the
 * entries. SPInitSoundTable must succeed before SPPrepareSound, which hands the bound pointer and
 * addresses to AX unchecked.
 */
#include "host/audio/SP.h"

#include <algorithm>

namespace {

bool LiesWithin(const SPSoundEntry& entry, size_t sampleBytes)
{
    const uint32_t addresses[] = {entry.startAddress, entry.loopAddress, entry.loopEndAddress, entry.endAddress};
    const auto isHeader = [](uint32_t address) {
        return address % host::adpcm::kFrameNibbles < host::adpcm::kHeaderNibbles;
    };
    // The addresses are in order, so testing the last one covers them all; two nibbles share a
    // byte, hence the half. The order also puts no loop's start after its end, so every turn of
    // the loop yields a sample.
    return std::is_sorted(std::begin(addresses), std::end(addresses)) && entry.endAddress / 2 < sampleBytes &&
           std::none_of(std::begin(addresses), std::end(addresses), isHeader);
}

}  // namespace

bool SPInitSoundTable(SPSoundTable* table, std::span<const uint8_t> samples)
{
    for (SPSoundEntry& entry : table->entries) {
        if (!LiesWithin(entry, samples.size()))
            return false;
        entry.samples = samples.data();
    }
    return true;
}

SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, uint32_t index)
{
    return index < table->entries.size() ? &table->entries[index] : nullptr;
}

void SPPrepareSound(const SPSoundEntry* entry, AXVoice* voice, uint32_t sampleRate)
{
    const bool looped = entry->type == SPSoundType::Looped;
    // A looped sound ends at its loop's end, so whatever lies between there and endAddress is not
    // played.
    AXSetVoiceAddr(voice, {.data = entry->samples,
                           .looped = looped,
                           .loopAddress = entry->loopAddress,
                           .endAddress = looped ? entry->loopEndAddress : entry->endAddress,
                           .currentAddress = entry->startAddress});
    AXSetVoiceAdpcm(voice, entry->adpcm);
    // The rate is the caller's, not the entry's own: 16000 gives 0.5, half a source sample for
    // each output sample.
    AXSetVoiceSrcRatio(voice, static_cast<float>(sampleRate) / host::kSampleRate);
}
