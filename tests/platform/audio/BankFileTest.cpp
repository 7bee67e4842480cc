/*
 * Feeds hand-made and generated bank files to the audio service and checks what it plays, refuses
 * and reads from the disc. Two builders lay out a small sound bank and a small stream bank field
 * by field; the tests load them whole, or patch or cut a single place first. Generated banks probe
 * the size of the header area, and a transfer log shows which reads a load made.
 */
#include "host/storage/DiscDrive.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/util/Report.h"
#include "tests/support/TestAudio.h"

#include <gmock/gmock.h>

namespace {

using disc::ByteWriter;
using testing::ElementsAre;

/// One effect of four samples, "tick", in the category "ui" and the group "any". The arrays are in an unusual order.
ByteWriter HandMadeSoundBank()
{
    // PadTo takes an offset from the start of the file. The damage cases patch these same offsets,
    // so a field that moves here has to move there too.
    ByteWriter file;
    file.PadTo(0x10).U32(0x40).U32(0x300).U32(0x200).U32(0x180).U32(0x100).U32(0).U32(68);
    file.PadTo(0x40).U32(68 + 8).U32(0).U32(1).U32(0).Zeros(8).U32(1).U32(0).U32(1).U32(1);
    file.PadTo(0x100).U32(32000).PadTo(0x12C).U32(0).F32(0.0f).String("tick").PadTo(0x164).String("ui");
    file.PadTo(0x190).String("tick");
    file.PadTo(0x210).String("any").PadTo(0x240).U32(1).PadTo(0x294).U32(2).PadTo(0x2A4).U32(0);
    file.PadTo(0x300).String("ui").PadTo(0x318).F32(0.2f).F32(0.75f);
    // The table at 0x400 takes 68 bytes, the size given at 0x28. With the 8 sample bytes after it,
    // that makes the 68 + 8 written at 0x40 and a file of 0x44C bytes.
    file.PadTo(0x400).U32(1).U32(0).U32(32000).U32(2).U32(2).U32(5).U32(5).U16(2048).Zeros(30 + 8);
    return file.U8(0x08).U8(0x12).U8(0x3F).Zeros(5);
}

/// The stream "song" in the category "music" and the group "any".
ByteWriter HandMadeStreamBank()
{
    ByteWriter file;
    file.PadTo(0x20).U32(1).U32(1).U32(1).U32(1).PadTo(0x4C).String("music");
    file.PadTo(0x70 + 0x10).String("any").PadTo(0x70 + 0x40).U32(1);
    file.PadTo(0x118 + 0x10).String("song");
    return file.PadTo(0x15C).FixedString("song", 32).FixedString("take2", 128).FixedString("music", 16).F32(-20.0f);
}

// A play starts 3 ms after the call, and 0.125 ms at 32 kHz are four samples.
Samples FirstSamples(const Sound& sound)
{
    return sound.left.Between(0.003, 0.003125).samples;
}

TEST(BankFiles, HandMadeFilesPlayTheirSamples)
{
    const TestAudio audio;
    audio.data.Write("audio/sfx/hand.sbk", HandMadeSoundBank().Data());
    ASSERT_TRUE(audio->LoadSoundBank("menu", "hand"));
    // The file holds 0.2 and 0.75 for this category. The 0.2 does not become its volume, which
    // starts at 1; the 0.75 is the saved volume.
    EXPECT_EQ(audio->FindCategory("menu", "ui")->volume, 1.0f);
    EXPECT_EQ(audio->FindCategory("menu", "ui")->savedVolume, 0.75f);
    EXPECT_EQ(audio->PlaySFX("tick", false, false, nullptr, -1.0f), -1) << "loading does not make a bank current";
    EXPECT_EQ(audio->PlaySFXBank("menu", "any", false, false, nullptr, -1.0f), 0);
    EXPECT_THAT(FirstSamples(audio.Listen(0.02)), ElementsAre(181, 543, 1086, 905));  // 256, 768, 1536, 1280 at -3 dB

    ByteWriter stream;
    stream.PadTo(0x08).U32(32000).PadTo(0x1C).U16(2048).PadTo(0x40).U16(100).PadTo(0x60);
    stream.U8(0x08).U8(0x12).U8(0x3F).Zeros(5).U8(0x01).U8(0x10).Zeros(6);
    audio.data.Write("audio/streams/take2.adp", stream.Data());
    audio.data.Write("audio/streams/hand.stb", HandMadeStreamBank().Data());
    ASSERT_TRUE(audio->LoadStreamBank("a name that is much too long for the field", "hand.stb"));
    // A bank's name is cut to 31 characters, and lookups have to use the shortened form.
    EXPECT_FLOAT_EQ(audio->FindStreamBank("a name that is much too long fo")->streams.records[0].decibels, -20.0f);
    ASSERT_TRUE(audio->PlayStream("a name that is much too long fo", "any", false, false, nullptr, 1.0f));
    // The left channel has the same sample bytes as the sound bank but comes out 100 higher: 356
    // and 102 average to 229. The record's -20 dB plays no part beside the volume of 1 passed in.
    EXPECT_THAT(FirstSamples(audio.Listen(0.02)), ElementsAre(229, 485, 869, 741));  // the left channel's mean with 102
}

TEST(BankFiles, DamageIsReportedInOneLineAndLeavesNoBank)
{
    // Some values sit just past a limit: 77 is one more than the 68 + 8 bytes of table and
    // samples, and from 1000 the 40 bytes written at 0x40 would run to 1040, beyond the first
    // 1024.
    const struct {
        const char* extension;
        size_t offset;
        uint32_t value;  ///< Written at the offset; 0 cuts the file there.
        const char* reason;
    } cases[] = {
        {"SBK", 0x10, 1000, "first kilobyte"},
        {"SBK", 0x20, 1000, ""},
        {"SBK", 0x28, 77, "larger than"},
        {"SBK", 0x40, 0x7FFFFFFF, "cut short"},
        {"SBK", 0x48, 0xFFFFFFFF, "too many records"},
        {"SBK", 0x100, 0x80000000, "sample rate"},
        {"SBK", 0x2A4, 0xFFFFFFFF, "members that do not exist"},
        {"SBK", 0x400, 2, ""},
        {"SBK", 0x40C, 1, "outside its samples"},
        {"SBK", 0x418, 18, "outside its samples"},
        {"SBK", 0x30, 0, ""},
        {"SBK", 0x448, 0, "cut short"},
        {"STB", 0x20, 0xFFFFFFFF, ""},
        {"STB", 0x70 + 0x40, 2, "members that do not exist"},
        {"STB", 0x200, 0, ""},
    };
    const TestAudio audio;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extension << " at " << c.offset);
        const bool isSound = c.extension == std::string("SBK");
        ByteWriter file = isSound ? HandMadeSoundBank() : HandMadeStreamBank();
        // A case with value 0 is patched as well, but the cut at the same offset drops the patched
        // word.
        file.PatchU32(c.offset, c.value);
        audio.data.Write(isSound ? "audio/sfx/bad.sbk" : "audio/streams/bad.stb",
                         std::span(file.Data()).first(c.value ? file.Size() : c.offset));
        ForgetReportedFiles();  // each case is a disc of its own

        testing::internal::CaptureStderr();
        EXPECT_FALSE(isSound ? audio->LoadSoundBank("bad", "bad") : audio->LoadStreamBank("bad", "bad"));
        // The pattern has to match all of stderr, so a second line fails the case. An empty reason
        // accepts any wording.
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::MatchesRegex(std::string("[^\n]*bad.") + c.extension + "[^\n]*" + c.reason + "[^\n]*\n"));
        EXPECT_FALSE(audio->SetBank("bad") || audio->SetStreamBank("bad"));
    }
}

TEST(BankFiles, TheHeaderAreaIsReadAKilobyteFirstAndAgainWholeWhenItIsLarger)
{
    const auto bankOf = [](int effects) {
        disc::SoundBank bank;
        for (int i = 0; i < effects; ++i)
            bank.effects.push_back({.name = "e" + std::to_string(i), .samples = {1, 2, 3}, .category = "ui"});
        return disc::WriteSoundBank(bank);
    };
    // Only the count is raised and the file stays at 1100 bytes, so the refusal has to come from
    // the computed size, before any further read.
    ByteWriter tooLarge = HandMadeSoundBank();
    tooLarge.PatchU32(0x48, 282);  // 136 + 36 + 168 + 68 + 282 * 116 = 33120 bytes

    const struct {
        disc::Bytes file;
        std::vector<host::DiscTransfer> headerReads;
        int32_t soundTable;  ///< Where the next read starts; 0 when the bank is refused.
    } cases[] = {
        {bankOf(7), {{0, 1024}}, 1024},             // 136 + 36 + 7 * 116 = 984 bytes
        {bankOf(8), {{0, 1024}, {0, 2048}}, 2048},  // 1100 bytes
        {tooLarge.Data(), {{0, 1024}}, 0},
    };
    const TestAudio audio;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.size());
        audio.data.Write("audio/sfx/bank.sbk", c.file);
        const host::DiscTransferLog log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(audio->LoadSoundBank("bank", "bank"), c.soundTable != 0);
        testing::internal::GetCapturedStderr();
        audio->UnloadAllSoundBanks();

        const size_t count = c.headerReads.size();
        ASSERT_GE(log.transfers.size(), count);
        EXPECT_EQ(std::vector(log.transfers.begin(), log.transfers.begin() + count), c.headerReads);
        if (c.soundTable != 0) {
            ASSERT_GT(log.transfers.size(), count);
            EXPECT_EQ(log.transfers[count].offset, c.soundTable);
        } else {
            EXPECT_EQ(log.transfers.size(), count);
        }
    }
}

TEST(BankFiles, TheLargestHeaderAreaLoadsAndTheFirstOfTwoNamesakesIsFound)
{
    disc::SoundBank full;
    for (int i = 0; i < 281; ++i)  // 136 + 281 * 116 = 32732 bytes
        full.effects.push_back({"e" + std::to_string(i), {1, 2, 3}});
    const TestAudio audio;
    audio.Load("twin", full);
    // The empty bank of the same name must not hide the first one, or e280 would not be found.
    audio.Load("twin", disc::SoundBank{});
    EXPECT_EQ(audio->PlaySFX("e280", false, false, nullptr, -1.0f), 280);

    audio->UnloadSoundBank("twin");
    // One call unloads one bank. The empty namesake is still there to be selected, which is why
    // e280 is now unknown.
    EXPECT_TRUE(audio->SetBank("twin"));
    EXPECT_EQ(audio->PlaySFX("e280", false, false, nullptr, -1.0f), -1);

    // One more record makes 136 + 282 * 116 = 32848 bytes, which the writer refuses.
    full.effects.push_back({"e281", {1}});
    EXPECT_THROW(disc::WriteSoundBank(full), std::invalid_argument);
}

}  // namespace
