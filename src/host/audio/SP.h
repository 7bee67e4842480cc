#pragma once

// Sound tables: where each effect of a bank lies in the bank's samples, and how to decode it.

#include "host/audio/AX.h"

#include <cstdint>
#include <span>
#include <vector>

enum class SPSoundType : uint32_t { OneShot = 0, Looped = 1 };

/// Addresses count nibbles from the start of the bank's samples.
struct SPSoundEntry {
    SPSoundType type = SPSoundType::OneShot;
    uint32_t sampleRate = 0;
    uint32_t startAddress = 0;
    uint32_t loopAddress = 0;
    uint32_t loopEndAddress = 0;
    uint32_t endAddress = 0;
    AXVoiceAdpcm adpcm;
    const uint8_t* samples = nullptr;  ///< Set by SPInitSoundTable.
};

struct SPSoundTable {
    std::vector<SPSoundEntry> entries;
};

/// Binds the table to its samples, which must outlive every voice that plays them. False if an address is not that of
/// a sample among them, or if an entry's addresses are out of order.
bool SPInitSoundTable(SPSoundTable* table, std::span<const uint8_t> samples);

/// The caller may change the entry. Null past the end of the table.
SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, uint32_t index);

/// Sets everything that the voice needs to play the entry at this rate, short of starting it.
void SPPrepareSound(const SPSoundEntry* entry, AXVoice* voice, uint32_t sampleRate);
