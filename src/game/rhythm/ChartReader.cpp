/*
 * Loads a song's chart from the disc into memory in one go. The records are read and checked in
 * full before the members are set, so a missing or damaged file leaves the reader empty and at its
 * end.
 */
#include "game/rhythm/ChartReader.h"

#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kChartFolder = "DATA_WII/SFILES/SEQ/";
constexpr size_t kRecordSize = 6;

ChartRecord ReadRecord(ByteReader& in)
{
    // Braces evaluate from left to right, so the reads follow the order in the file.
    const ChartRecord record{.time = in.F32(), .lane = in.I8(), .type = in.I8()};
    in.Require(!record.IsNote() || (record.lane >= 0 && record.lane < kTrackCount), "has a note outside the lanes");
    in.Require(record.IsEvent() || std::isfinite(record.time), "has a record whose time never comes");
    return record;
}

HeapArray<ChartRecord> ReadChart(ByteReader& in)
{
    const int32_t count = in.Count(kRecordSize);
    // An empty chart is valid, and has to leave before the check below, which takes an empty array
    // for a failed allocation.
    if (count == 0)
        return {};

    HeapArray<ChartRecord> records(g_App->mainHeap, count);
    in.Require(!records.empty(), "does not fit in memory");
    for (ChartRecord& record : records)
        record = ReadRecord(in);
    return records;
}

}  // namespace

bool ChartReader::LoadSeqFile(std::string_view folder, std::string_view song, std::string_view difficulty)
{
    *this = {};

    const std::string path = std::string(kChartFolder).append(folder);
    const std::string name = std::string(song).append(difficulty);
    const ContentNamedLookup fromContent;
    FileReader file = FileReader::IfListed(kDiscDevice, path.c_str(), name.c_str());
    const FileData data = file.ReadAll();
    if (!data)
        return false;

    ByteReader in(data.Bytes(), std::endian::little);
    HeapArray<ChartRecord> records = ReadChart(in);
    if (!in.Ok()) {
        ReportBadFile(file.Name(), in.Error());
        return false;
    }

    // Kept apart from the array, so that Close does not make IsAtEnd true.
    m_count = records.size();
    m_records = std::move(records);
    return true;
}
