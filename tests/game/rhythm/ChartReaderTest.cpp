/*
 * Loads charts through ChartReader and checks what it yields, record by record, and which files it
 * refuses. A byte table written by hand fixes the layout for both the writer and the reader: a
 * count, then six-byte records of time, lane and type. The other tests reuse it whole or damaged.
 */
#include "game/rhythm/ChartReader.h"

#include "disc/formats/ChartWriter.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

// clang-format off
const disc::Bytes kByHand = {
    3, 0, 0, 0,
    0x00, 0x00, 0x20, 0x40,    3,  1,  // 2.5 s, lane 3, a note
    0x00, 0x00, 0x00, 0x00, 0xFF, 12,  // event 12
    0x00, 0x00, 0x90, 0x40, 0xFF,  2,  // 4.5 s, no lane, nothing
};
// clang-format on

TEST(ChartReader, ReadsALittleEndianChartLaidOutByHand)
{
    // WaitUntil(4.0f) is stored as 4.5 s, half a second later than asked.
    EXPECT_EQ(disc::Chart().Note(2.5f, disc::Lane::UpRight).Event(12).WaitUntil(4.0f).Data(), kByHand);

    const TestGraphics app;
    disc::Bytes padded = kByHand;
    // Bytes beyond the three counted records must be ignored.
    padded.resize(40, 0x77);
    app.data.Write("SFILES/SEQ/TUNE_HARD", padded);

    ChartReader chart;
    ASSERT_TRUE(chart.LoadSeqFile("", "tune", "_hard"));
    const ChartRecord note = chart.Take();
    EXPECT_TRUE(note.IsNote());
    EXPECT_EQ(note.time, 2.5f);
    EXPECT_EQ(note.lane, 3);
    EXPECT_EQ(chart.Take().type, 12);
    EXPECT_FALSE(chart.IsAtEnd());
    EXPECT_EQ(chart.Take().lane, -1);
    EXPECT_TRUE(chart.IsAtEnd());
    EXPECT_EQ(chart.Peek(), nullptr);
}

TEST(ChartReader, AMissingChartIsRefusedAndLeavesNothingOfTheOneBefore)
{
    const TestGraphics app;
    app.data.Write("SFILES/SEQ/TUNE_HARD", kByHand);

    ChartReader chart;
    ASSERT_TRUE(chart.LoadSeqFile("", "tune", "_hard"));
    // One record is taken, so two are left for the failed load to clear.
    chart.Take();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chart.LoadSeqFile("", "tune", "_easy"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("TUNE_EASY"));
    EXPECT_TRUE(chart.IsAtEnd());
    EXPECT_EQ(chart.Peek(), nullptr);
}

TEST(ChartReader, RefusesADamagedChart)
{
    const TestGraphics app;
    const DamagedFile file{app, "SFILES/SEQ/A/B", kByHand, [] { return ChartReader().LoadSeqFile("A", "B", ""); }};
    // Byte 8 is the first note's lane; bytes 6 and 18 begin the high halves of two times, patched
    // into a NaN and an infinity.
    file.ExpectRefused({
        {8, {5}, "outside the lanes"},
        {8, {0xFF}, "outside the lanes"},
        {6, {0xC0, 0x7F}, "never comes"},
        {18, {0x80, 0x7F}, "never comes"},
    });
    file.ExpectTruncationsRefused(kByHand.size());
    file.ExpectCorruptionSurvived(0, kByHand.size());
}

}  // namespace
