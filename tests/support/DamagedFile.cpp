/*
 * Writes altered copies of one file where the loader looks for it, and loads each. Every case goes
 * through Complaint, which compares what the loader prints with whether it succeeded, and the free
 * memory before with that after. The callers differ in how they spoil the bytes and in whether a
 * refusal is required.
 */
#include "tests/support/DamagedFile.h"

#include "platform/core/ZRMemory.h"
#include "platform/util/Report.h"

#include <gmock/gmock.h>

namespace {

size_t FreeMemory()
{
    return g_App->mainHeap->TotalMemoryFree() + g_App->secondHeap->TotalMemoryFree();
}

/// What the loader said; empty if the file loaded.
std::string Complaint(const DamagedFile& file, std::span<const uint8_t> contents)
{
    file.app.data.Write(file.path, contents);
    ForgetReportedFiles();  // each case is a disc of its own
    const size_t freeBefore = FreeMemory();
    testing::internal::CaptureStderr();
    const bool loaded = file.load();
    const std::string complaint = testing::internal::GetCapturedStderr();

    // "A/B.DAT" gives "B". Without a slash, rfind returns npos, and adding 1 wraps it round to 0.
    const size_t nameStart = file.path.rfind('/') + 1;
    const std::string name = file.path.substr(nameStart, file.path.rfind('.') - nameStart);
    // The expression has to match the whole text, so a file that loads must do so in silence, and
    // a refusal is exactly one line.
    EXPECT_THAT(complaint, testing::MatchesRegex(loaded ? "" : "[^\n]*" + name + "[^\n]*\n"));
    EXPECT_EQ(FreeMemory(), freeBefore) << complaint;
    return complaint;
}

}  // namespace

void DamagedFile::ExpectRefused(std::initializer_list<Patch> patches) const
{
    // Shows first that the untouched file loads, so that a refusal below is due to the patch.
    ASSERT_EQ(Complaint(*this, sound), "");
    for (const Patch& patch : patches) {
        disc::Bytes contents = sound;
        // Overwrites in place: the file keeps its length, and the patch has to end within it.
        std::copy(patch.bytes.begin(), patch.bytes.end(), &contents.at(patch.offset));
        EXPECT_THAT(Complaint(*this, contents), testing::HasSubstr(patch.reason)) << "at " << patch.offset;
    }
}

void DamagedFile::ExpectTruncationsRefused(size_t end) const
{
    // Keeps it to about 50 loads: an `end` of 1000 gives steps of 21 and 48 lengths, from 999 down
    // to 12. Below 50 every length is tried.
    const size_t step = end / 50 + 1;
    for (size_t missing = 1; missing < end; missing += step)
        EXPECT_NE(Complaint(*this, std::span(sound).first(end - missing)), "") << "at " << end - missing;
}

void DamagedFile::ExpectCorruptionSurvived(size_t begin, size_t end) const
{
    for (size_t offset = begin; offset < end; ++offset) {
        SCOPED_TRACE(offset);
        disc::Bytes contents = sound;
        // Flipping all bits changes the byte whatever it was. The complaint is dropped, as both
        // outcomes are allowed; the checks inside Complaint still count.
        contents.at(offset) ^= 0xFF;
        Complaint(*this, contents);
    }
}
