#pragma once

#include "platform/core/HeapArray.h"

#include <cstdint>
#include <string_view>

/// Lanes 0 to 3 run down-left, down-right, up-left and up-right.
inline constexpr int32_t kLaneCount = 4;

/// A chart may also put notes on a fifth track, which has no lane on the screen and which no gesture strikes.
inline constexpr int32_t kTrackCount = 5;

struct ChartRecord {
    static constexpr int8_t kNote = 1;
    static constexpr int8_t kFirstEvent = 6;  ///< From here on the type is an event's number.

    bool IsNote() const { return type == kNote; }
    bool IsEvent() const { return type >= kFirstEvent; }

    float time;   ///< When a note reaches its hit zone, in seconds of the song.
    int8_t lane;  ///< A track if this is a note; otherwise anything.
    int8_t type;  ///< A record that is neither a note nor an event only holds back those after it.
};

/// A note chart, and how far it has been read. Without a chart it is at its end from the start.
class ChartReader {
public:
    /// False, after a message, if the file is missing or damaged.
    bool LoadSeqFile(std::string_view folder, std::string_view song, std::string_view difficulty);

    /// Frees the records. A chart that is closed early gives no more of them, but does not reach its end either.
    void Close() { m_records = {}; }

    bool IsAtEnd() const { return m_taken >= m_count; }

    /// The record that is to be taken next, or null.
    const ChartRecord* Peek() const { return m_taken < m_records.size() ? &m_records[m_taken] : nullptr; }
    ChartRecord Take() { return m_records[m_taken++]; }

private:
    HeapArray<ChartRecord> m_records;
    size_t m_count = 0;
    size_t m_taken = 0;
};
