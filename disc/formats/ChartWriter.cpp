/*
 * Collects six-byte records in a little-endian buffer as the calls are chained, and puts their
 * count in front when the data is asked for.
 */
#include "disc/formats/ChartWriter.h"

#include "disc/formats/Require.h"

namespace disc {
namespace {

constexpr int kNoteType = 1;
constexpr int kIdleType = 2;
constexpr int kFirstEvent = 6;
constexpr int kLastEvent = 99;  // a script's name holds two digits

// A record that belongs to no lane is taken this long before its time.
constexpr int kNoLane = -1;
constexpr float kNoLaneLeadTime = 0.5f;

}  // namespace

std::string Chart::Path(std::string_view folder, std::string_view song, std::string_view difficulty)
{
    // With no folder the slash goes too: "SFiles/Seq/dawn_easy".
    return std::string("SFiles/Seq/").append(folder).append(folder.empty() ? "" : "/").append(song).append(difficulty);
}

Chart& Chart::Note(float time, Lane lane)
{
    return Record(time, static_cast<int>(lane), kNoteType);
}

Chart& Chart::Event(int number)
{
    Require(number >= kFirstEvent && number <= kLastEvent,
            "a chart event's number is 6 to 99, not " + std::to_string(number));
    // Time 0 less the lead time has passed before the song starts, so an event waits only for its
    // turn among the records.
    return Record(0.0f, kNoLane, number);
}

Chart& Chart::WaitUntil(float time)
{
    // The lead time is added because the game takes it off again: WaitUntil(10) stores 10.5 and is
    // taken at 10.
    return Record(time + kNoLaneLeadTime, kNoLane, kIdleType);
}

Chart& Chart::Record(float time, int lane, int type)
{
    // A lane of -1 is stored as the byte 255.
    m_records.F32(time).U8(lane).U8(type);
    ++m_count;
    return *this;
}

Bytes Chart::Data() const
{
    return ByteWriter(std::endian::little).U32(m_count).Raw(m_records.Data()).Data();
}

}  // namespace disc
