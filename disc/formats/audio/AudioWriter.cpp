/*
 * Builds the byte images of sound banks, stream banks and streams in memory. For a sound bank, two
 * separate writers first collect the table of encoded sounds and their samples, since the header
 * before them records both sizes. Categories, groups and members go through the same helpers for
 * both kinds of bank, so these records look alike in each. A stream has both channels encoded with
 * one set of coefficients and then written in alternating blocks.
 */
#include "disc/formats/audio/AudioWriter.h"

#include "disc/formats/Require.h"
#include "disc/formats/audio/AdpcmEncoder.h"

#include <algorithm>

namespace disc {
namespace {

namespace adpcm = host::adpcm;

// Below the narrowest field a name goes to, which has 16 bytes, so a name never fills its field.
constexpr size_t kMaxNameLength = 15;
constexpr size_t kBankHeaderSize = 64;
constexpr size_t kBankInfoSize = 72;
constexpr size_t kHeaderAreaUnit = 1024;
constexpr size_t kMaxHeaderArea = 32768;
constexpr size_t kStreamHeaderSize = 96;
constexpr size_t kChannelBlockSize = 0x10000;

void WriteName(ByteWriter& out, const std::string& name, size_t fieldSize)
{
    Require(name.size() <= kMaxNameLength, "the audio name \"" + name + "\" is too long");
    out.FixedString(name, fieldSize);
}

// Distinct names in the order of their first use. Sounds of "a", "b" and "a" give "a" and "b", and
// a sound with an empty category adds nothing.
template <class Sound>
std::vector<std::string> CategoriesOf(const std::vector<Sound>& sounds)
{
    std::vector<std::string> names;
    for (const Sound& sound : sounds) {
        if (!sound.category.empty() && std::find(names.begin(), names.end(), sound.category) == names.end())
            names.push_back(sound.category);
    }
    return names;
}

size_t MemberCount(const std::vector<VariationGroup>& groups)
{
    size_t count = 0;
    for (const VariationGroup& group : groups)
        count += group.members.size();
    return count;
}

void WriteCategories(ByteWriter& out, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        WriteName(out, name, 20);
        out.U32(0).F32(1.0f);
        out.F32(1.0f).U32(0);  // the saved volume, which a fade in may use before any fade out has set it
    }
}

// The members of all groups stand in one list, so a group stores its count and the index of its
// first member. Groups of 3, 2 and 4 members get the indexes 0, 3 and 5. This holds only while
// WriteMembers goes through the groups in the same order.
void WriteGroups(ByteWriter& out, const std::vector<VariationGroup>& groups)
{
    size_t firstMember = 0;
    for (const VariationGroup& group : groups) {
        // The offsets below count from the start of the record, as records follow one another.
        const size_t start = out.Size();
        WriteName(out.Zeros(16), group.name, 48);
        out.U32(group.members.size());
        out.PadTo(start + 0x74).U32(group.pitchLower).U32(group.pitchUpper);
        out.PadTo(start + 0x94).U32(static_cast<uint32_t>(group.mode));
        out.PadTo(start + 0xA4).U32(firstMember);
        firstMember += group.members.size();
    }
}

void WriteMembers(ByteWriter& out, const std::vector<VariationGroup>& groups)
{
    for (const VariationGroup& group : groups) {
        for (const std::string& member : group.members)
            WriteName(out.Zeros(16), member, 52);
    }
}

// These records have the order of the entries that EncodeEffect adds to the table, so the same
// index finds both halves of an effect.
void WriteEffects(ByteWriter& out, const std::vector<SoundEffect>& effects)
{
    for (const SoundEffect& effect : effects) {
        out.U32(effect.sampleRate).Zeros(40).U32(effect.loop).F32(effect.volume);
        WriteName(out, effect.name, 48);
        WriteName(out, effect.category, 16);
    }
}

void WriteCoefficients(ByteWriter& out, const adpcm::Coefficients& coefficients)
{
    for (const int16_t coefficient : coefficients)
        out.U16(coefficient);
}

/// Appends the effect's entry to the sound table, and its frames to the samples.
void EncodeEffect(const SoundEffect& effect, ByteWriter& table, ByteWriter& samples)
{
    // The end address is that of the last sample, whose index, the size minus one, would wrap
    // around for an empty effect.
    Require(!effect.samples.empty(), "the effect \"" + effect.name + "\" has no samples");
    const adpcm::Coefficients coefficients = FitAdpcmCoefficients({effect.samples});
    // Addresses count nibbles, two to a byte, from the start of all samples. Both must be worked
    // out before the new frames are appended, as they rest on the size so far.
    const size_t start = 2 * samples.Size() + adpcm::AddressOfSample(0);
    const size_t end = 2 * samples.Size() + adpcm::AddressOfSample(static_cast<uint32_t>(effect.samples.size() - 1));
    samples.Raw(EncodeAdpcm(effect.samples, coefficients));

    table.U32(effect.loop).U32(effect.sampleRate);
    table.U32(start).U32(start).U32(end).U32(end);  // the loop is the whole sound
    WriteCoefficients(table, coefficients);
    table.Zeros(8);  // so the history is silence, at the start and at the loop
}

}  // namespace

Bytes WriteSoundBank(const SoundBank& bank)
{
    ByteWriter table;
    ByteWriter samples;
    table.U32(bank.effects.size());
    for (const SoundEffect& effect : bank.effects)
        EncodeEffect(effect, table, samples);
    // The padding is part of the table size stored in the header, so the samples begin exactly
    // where that size ends.
    table.Align(32);

    const std::vector<std::string> categories = CategoriesOf(bank.effects);
    ByteWriter out;
    // The four fields from 0x14 on are left open for the offsets of the sections, each patched in
    // just before its section is written.
    out.PadTo(0x10).U32(kBankHeaderSize).PadTo(0x28).U32(table.Size()).PadTo(kBankHeaderSize);
    out.U32(table.Size() + samples.Size()).U32(0).U32(bank.effects.size()).U32(0).Zeros(8);
    out.U32(categories.size()).U32(0).U32(bank.groups.size()).U32(MemberCount(bank.groups));
    out.PadTo(kBankHeaderSize + kBankInfoSize);

    out.PatchU32(0x14, out.Size());
    WriteCategories(out, categories);
    out.PatchU32(0x18, out.Size());
    WriteGroups(out, bank.groups);
    out.PatchU32(0x1C, out.Size());
    WriteMembers(out, bank.groups);
    out.PatchU32(0x20, out.Size());
    WriteEffects(out, bank.effects);
    // Align pads the writer itself, within the check, so that the table begins at a multiple of
    // 1024. The limit applies to the padded size, and exactly 32768 bytes still pass.
    Require(out.Align(kHeaderAreaUnit).Size() <= kMaxHeaderArea, "the sound bank has too many records");

    return out.Raw(table.Data()).Raw(samples.Data()).Data();
}

// No section offsets are stored here, only counts, so a section's place follows from the sizes of
// those before it. Their order must not change.
Bytes WriteStreamBank(const StreamBank& bank)
{
    const std::vector<std::string> categories = CategoriesOf(bank.streams);
    ByteWriter out;
    out.PadTo(0x20).U32(bank.streams.size()).U32(bank.groups.size()).U32(MemberCount(bank.groups));
    out.U32(categories.size()).PadTo(0x4C);
    WriteCategories(out, categories);
    WriteGroups(out, bank.groups);
    WriteMembers(out, bank.groups);
    for (const StreamEntry& stream : bank.streams) {
        WriteName(out, stream.name, 32);
        // The file name has a wide field of its own and is not held to the limit for names.
        out.FixedString(stream.file, 128);
        WriteName(out, stream.category, 16);
        out.F32(stream.volume);
    }
    return out.Data();
}

Bytes WriteStream(std::span<const int16_t> left, std::span<const int16_t> right, uint32_t sampleRate)
{
    Require(left.size() == right.size(), "a stream's channels differ in length");
    // Fitted to both channels together, because WriteEncodedStream stores a single set for the
    // two.
    const adpcm::Coefficients coefficients = FitAdpcmCoefficients({left, right});
    return WriteEncodedStream(EncodeAdpcm(left, coefficients), EncodeAdpcm(right, coefficients), coefficients,
                              sampleRate);
}

Bytes WriteEncodedStream(std::span<const uint8_t> left, std::span<const uint8_t> right,
                         const adpcm::Coefficients& coefficients, uint32_t sampleRate)
{
    Require(!left.empty() && left.size() == right.size() && left.size() % adpcm::kFrameBytes == 0,
            "a stream's channels must be whole frames, and as many of each");
    const size_t frames = left.size() / adpcm::kFrameBytes;

    ByteWriter out;
    // The length is worked out from whole frames, so it includes the silence that fills up the
    // last one.
    out.U32(frames * adpcm::kFrameSamples).U32(frames * adpcm::kFrameNibbles).U32(sampleRate).PadTo(0x1C);
    WriteCoefficients(out, coefficients);
    // The check above refuses empty channels, so there is a first byte to read.
    out.U16(0).U16(left[0]).PadTo(kStreamHeaderSize);
    // Only the last pair of blocks may be shorter, and it is not padded. Channels of 70000 bytes
    // each give blocks of 65536, 65536, 4464 and 4464 bytes.
    for (size_t offset = 0; offset < left.size(); offset += kChannelBlockSize) {
        const size_t size = std::min(kChannelBlockSize, left.size() - offset);
        out.Raw(left.subspan(offset, size)).Raw(right.subspan(offset, size));
    }
    return out.Data();
}

}  // namespace disc
