#pragma once

// The two kinds of bank as they are in memory. Volumes in decibels are on the scale of ZRAudio::DBToVol.

#include "platform/audio/AudioName.h"
#include "platform/audio/VariationRandomTable.h"
#include "platform/util/NameTable.h"

#include <cstdint>
#include <string>
#include <vector>

class ByteReader;
struct WiiSoundData;

constexpr char kSoundBankFolder[] = "DATA_WII/AUDIO/SFX";
constexpr char kStreamFolder[] = "DATA_WII/AUDIO/STREAMS";

/// Whether the voices can play at so many Hz.
constexpr bool IsPlayableRate(uint32_t rate)
{
    return rate > 0 && rate <= 256000;
}

/// Records that are found by their `name`.
template <class Record>
struct NamedRecords {
    /// Null, and an index of -1, if there is none or `name` is null.
    Record* Find(const char* name, int32_t* index = nullptr)
    {
        const int32_t found = name ? names.Lookup(name) : NameTable::kNotFound;
        if (index)
            *index = found;
        return found == NameTable::kNotFound ? nullptr : &records[found];
    }

    std::vector<Record> records;
    NameTable names;
};

struct _AudioBank_Category {
    std::string name;
    float volume = 1.0f;
    float savedVolume = 1.0f;  ///< What it was before the last fade out.
};

struct _AudioBank_VariationMember {
    std::string name;  ///< Of an effect or a stream.
};

/// A variation group: one name for several effects or streams.
struct _AudioBank_VariationEntry {
    std::string name;
    std::vector<_AudioBank_VariationMember> members;
    int32_t pitchLower = 0;
    int32_t pitchUpper = 0;
    _VariationRandomTable randomTable;
};

/// What both kinds of bank have.
struct BankDirectory {
    NamedRecords<_AudioBank_Category> categories;
    NamedRecords<_AudioBank_VariationEntry> groups;
};

/// An effect. It plays the entry of the sound table that has its own index.
struct _AudioBank_SFX {
    uint32_t sampleRate = 0;
    bool loop = false;
    float decibels = 0.0f;
    std::string name;
    std::string category;
};

struct _AudioBank : BankDirectory {
    /// The file is read this much first, which tells how large its header area is.
    static constexpr uint32_t kFirstRead = 1024;

    /// The most that the records of a sound bank may take of its file.
    static constexpr uint32_t kMaxHeaderArea = 32768;

    AudioName name;
    NamedRecords<_AudioBank_SFX> effects;

    // The file is the header area, the sound table and the samples; the back end loads the last two.
    uint32_t headerAreaSize = 0;
    uint32_t soundTableSize = 0;
    uint32_t samplesSize = 0;
    WiiSoundData* sound = nullptr;
};

struct _StreamBankInfo {
    std::string name;
    std::string file;  ///< Without its extension.
    std::string category;
    float decibels = 0.0f;
};

struct _StreamBankHeader : BankDirectory {
    StreamBankName name;
    NamedRecords<_StreamBankInfo> streams;
};

/// The size of the header area that a sound bank's info record tells, from the file's first bytes; 0 when they do not
/// hold the record.
uint64_t SoundBankHeaderAreaSize(ByteReader in);

/// Reads the header area of a sound bank, with which `in` starts. On failure the reader has the reason.
bool ReadSoundBank(ByteReader& in, _AudioBank& bank);

bool ReadStreamBank(ByteReader& in, _StreamBankHeader& bank);
