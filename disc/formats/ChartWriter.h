#pragma once

#include "disc/formats/ByteWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace disc {

/// Left is the Nunchuk's hand and right the remote's. An upper lane is a swing with that hand's button held.
enum class Lane : int8_t { DownLeft, DownRight, UpLeft, UpRight };

/// The note chart of one song at one difficulty:
///
///     disc.Write(Chart::Path("dawn", "dawn", "_easy"), Chart().Note(2.0f, Lane::DownLeft).Event(12).Data());
///
/// The game takes the records in the order given, one a frame, each note a lead time ahead of its own time. For a chart
/// to be playable, notes for the same hand are at least 0.25 s apart and the lead time is at most 1.5 s.
class Chart {
public:
    /// The file's place under the disc's data folder, from the game object's "dirName", "sngName" and "difName".
    static std::string Path(std::string_view folder, std::string_view song, std::string_view difficulty);

    /// A note that reaches its hit zone at `time`, in seconds of the song.
    Chart& Note(float time, Lane lane);

    /// Runs the World script whose name holds "_z6" and "_qx" followed by `number`, which is 6 to 99. An event has no
    /// time of its own: it fires in the frame after the record before it has been taken.
    Chart& Event(int number);

    /// Holds the records that follow back until `time`: the way to time an event, or to make a song last.
    Chart& WaitUntil(float time);

    /// Any record at all, as it is given.
    Chart& Record(float time, int lane, int type);

    Bytes Data() const;

private:
    ByteWriter m_records{std::endian::little};
    uint32_t m_count = 0;
};

}  // namespace disc
