/*
 * Decodes the two kinds of bank file into the records declared in AudioBank.h. Both public readers
 * take counts from fixed places in the file, cut out one byte range for each array and hand the
 * ranges to ReadRecords, which fills a NamedRecords with the decoded records and their name index.
 * Categories and groups have the same layout in both kinds, so ReadDirectory serves both. Failures
 * gather in a ByteReader instead of being returned step by step: a bad record marks its own
 * reader, ReadRecords passes that on, and the public function reports the outcome at the end.
 */
#include "platform/audio/AudioBank.h"

#include "platform/util/ByteReader.h"

#include <algorithm>

namespace {

constexpr uint64_t kHeaderAndInfoSize = 136;
constexpr uint64_t kInfoSize = 40;
constexpr uint64_t kHeaderAreaUnit = 1024;
constexpr uint64_t kStreamBankHeaderSize = 76;
constexpr uint64_t kIndexEntrySize = 2;
constexpr uint64_t kCategorySize = 36;
constexpr uint64_t kGroupSize = 168;
constexpr uint64_t kMemberSize = 68;
constexpr uint64_t kEffectSize = 116;
constexpr uint64_t kStreamSize = 180;

struct _AudioBank_Info {
    uint32_t soundDataSize;
    uint32_t effects;
    uint32_t indexEntries;
    uint32_t categories;
    uint32_t groups;
    uint32_t members;

    uint64_t HeaderAreaSize() const
    {
        // The size constants are 64-bit, so no count read from a file can make these products
        // wrap. The sum is then rounded up to whole units: 3 effects, 10 index entries, 2
        // categories, 1 group and 4 members take 136 + 348 + 20 + 72 + 168 + 272 = 1016 bytes,
        // hence 1024; one more effect makes 1132, hence 2048.
        const uint64_t used = kHeaderAndInfoSize + effects * kEffectSize + indexEntries * kIndexEntrySize +
                              categories * kCategorySize + groups * kGroupSize + members * kMemberSize;
        return (used + kHeaderAreaUnit - 1) / kHeaderAreaUnit * kHeaderAreaUnit;
    }
};

_AudioBank_Info ReadInfo(ByteReader in)
{
    // `in` covers the info record alone, so the seeks count from the record's start. The last
    // field ends at 0x28, which is kInfoSize.
    _AudioBank_Info info{.soundDataSize = in.U32()};
    in.Seek(0x08);
    info.effects = in.U32();
    info.indexEntries = in.U32();
    in.Seek(0x18);
    info.categories = in.U32();
    in.Seek(0x20);
    info.groups = in.U32();
    info.members = in.U32();
    return info;
}

/// Has `read` decode each record of an array from a reader of its own. The first failure becomes that of `file`.
template <class Record, class Read>
void ReadRecords(ByteReader& file, ByteReader array, size_t recordSize, NamedRecords<Record>& out, Read read)
{
    // A tail shorter than one record is ignored. Once `file` has failed nothing more is decoded,
    // so a caller may pass ranges that could not be read.
    while (array.Remaining() >= recordSize && file.Ok()) {
        ByteReader record(array.Bytes(recordSize));
        out.records.push_back(read(record));
        file.Require(record.Ok(), record.Error());
    }
    const auto count = static_cast<int32_t>(out.records.size());
    out.names.Create(2 * count);
    // A record without a name keeps its place in the array, because others refer to records by
    // index, but Find cannot reach it.
    for (int32_t i = 0; i < count; ++i) {
        if (!out.records[i].name.empty())
            out.names.InsertCopy(out.records[i].name, i);
    }
}

_AudioBank_Category ReadCategory(ByteReader& in)
{
    _AudioBank_Category category{.name = std::string(in.FixedString(20))};
    in.Seek(0x1C);
    // Only the saved volume comes from the file; the current one keeps its default of 1.
    category.savedVolume = in.F32();
    return category;
}

// `members` is a copy, so seeking in it for one group does not move it for the next.
_AudioBank_VariationEntry ReadGroup(ByteReader& in, ByteReader members)
{
    _AudioBank_VariationEntry group;
    in.Seek(0x10);
    group.name = in.FixedString(48);
    const uint32_t count = in.U32();
    in.Seek(0x74);
    group.pitchLower = in.I32();
    group.pitchUpper = in.I32();
    in.Seek(0x94);
    // Only the low 16 bits of the field select the mode.
    const auto mode = static_cast<_VariationRandomTable::Mode>(static_cast<uint16_t>(in.U32()));
    in.Seek(0xA4);
    const uint64_t first = in.U32();
    // `first` is 64 bits wide so that the sum cannot wrap. With first = 10 and count = 3, the
    // member array must hold at least 13 * 68 = 884 bytes. An empty group passes whatever its
    // first index is.
    if (!in.Require(count == 0 || (first + count) * kMemberSize <= members.Size(),
                    "a group has members that do not exist"))
        return group;

    for (uint64_t i = first; i < first + count; ++i) {
        members.Seek(i * kMemberSize + 0x10);
        group.members.push_back({std::string(members.FixedString(52))});
    }
    group.randomTable = {.mode = mode, .count = count};
    CreateRandomTable(&group.randomTable);
    return group;
}

_AudioBank_SFX ReadEffect(ByteReader& in)
{
    _AudioBank_SFX effect{.sampleRate = in.U32()};
    in.Seek(0x2C);
    effect.loop = in.U32() != 0;
    effect.decibels = in.F32();
    effect.name = in.FixedString(48);
    effect.category = in.FixedString(16);
    in.Require(IsPlayableRate(effect.sampleRate), "an effect has an impossible sample rate");
    return effect;
}

_StreamBankInfo ReadStream(ByteReader& in)
{
    // Braced initialisers run from left to right, so these reads follow the file's order and
    // consume exactly the 180 bytes of a record.
    return {.name = std::string(in.FixedString(32)),
            .file = std::string(in.FixedString(128)),
            .category = std::string(in.FixedString(16)),
            .decibels = in.F32()};
}

void ReadDirectory(ByteReader& file, ByteReader categories, ByteReader groups, ByteReader members, BankDirectory& bank)
{
    ReadRecords(file, categories, kCategorySize, bank.categories, ReadCategory);
    ReadRecords(file, groups, kGroupSize, bank.groups, [&](ByteReader& in) { return ReadGroup(in, members); });
}

}  // namespace

uint64_t SoundBankHeaderAreaSize(ByteReader in)
{
    in.Seek(0x10);
    const uint32_t infoOffset = in.U32();
    // The sum is made in 64 bits, so a huge offset is refused instead of wrapping. An offset of
    // 984 is the last that fits a full first kilobyte: 984 + 40 = 1024.
    if (!in.Ok() || uint64_t{infoOffset} + kInfoSize > std::min<uint64_t>(in.Size(), kHeaderAreaUnit))
        return 0;
    return ReadInfo(in.Slice(infoOffset, kInfoSize)).HeaderAreaSize();
}

bool ReadSoundBank(ByteReader& in, _AudioBank& bank)
{
    in.Seek(0x10);
    const uint32_t infoOffset = in.U32();
    const uint32_t categoryOffset = in.U32();
    const uint32_t groupOffset = in.U32();
    const uint32_t memberOffset = in.U32();
    const uint32_t effectOffset = in.U32();
    in.Seek(0x28);
    bank.soundTableSize = in.U32();

    in.Require(infoOffset + kInfoSize <= kHeaderAreaUnit, "its info record is not in the first kilobyte");
    const _AudioBank_Info info = ReadInfo(in.Slice(infoOffset, kInfoSize));
    in.Require(info.HeaderAreaSize() <= _AudioBank::kMaxHeaderArea, "it has too many records");
    // Keeps the subtraction for samplesSize below from going under zero.
    in.Require(bank.soundTableSize <= info.soundDataSize, "its sound table is larger than all its sound data");
    ByteReader area = in.Slice(0, info.HeaderAreaSize());
    if (!in.Ok())
        return false;
    bank.headerAreaSize = static_cast<uint32_t>(area.Size());
    bank.samplesSize = info.soundDataSize - bank.soundTableSize;

    // The offsets count from the start of the file, which is also where `area` starts. Slicing
    // `area` and not `in` keeps the arrays inside the header area.
    ReadDirectory(area, area.Slice(categoryOffset, info.categories * kCategorySize),
                  area.Slice(groupOffset, info.groups * kGroupSize),
                  area.Slice(memberOffset, info.members * kMemberSize), bank);
    ReadRecords(area, area.Slice(effectOffset, info.effects * kEffectSize), kEffectSize, bank.effects, ReadEffect);
    // The records were read through `area`, so its failure has to be handed to the caller's
    // reader.
    return in.Require(area.Ok(), area.Error());
}

bool ReadStreamBank(ByteReader& in, _StreamBankHeader& bank)
{
    in.Seek(0x20);
    const uint32_t streamCount = in.U32();
    const uint32_t groupCount = in.U32();
    const uint32_t memberCount = in.U32();
    const uint32_t categoryCount = in.U32();

    in.Seek(kStreamBankHeaderSize);
    // The arrays lie back to back and each call moves `in` past one of them, so these four lines
    // must stay in this order. It differs from that of the counts, where the streams come first.
    const ByteReader categories(in.Bytes(categoryCount * kCategorySize));
    const ByteReader groups(in.Bytes(groupCount * kGroupSize));
    const ByteReader members(in.Bytes(memberCount * kMemberSize));
    const ByteReader streams(in.Bytes(streamCount * kStreamSize));

    ReadDirectory(in, categories, groups, members, bank);
    ReadRecords(in, streams, kStreamSize, bank.streams, ReadStream);
    return in.Ok();
}
