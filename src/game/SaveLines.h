#pragma once

// What the lines of the save text mean:
//
//     0 to 2      the gamer tags
//     3 to 15     the options, and which profiles are in use
//     20 to 839   twenty lines for each of 41 songs: the best result, then three results for each profile
//
// The other lines, up to 999, are kept as they are. A value that has never been set is -1.

#include "game/SaveText.h"

#include <array>
#include <cstdint>

// The attributes of the statistics object that show the profiles.
inline constexpr const char* kTypedTagAttribute = "GamerT";
inline constexpr const char* kGamerTagAttributes[kProfileCount] = {"GamerT1", "GamerT2", "GamerT3"};
inline constexpr const char* kProfileInUseAttributes[kProfileCount] = {"prof1P", "prof2P", "prof3P"};

/// What a profile without a tag is called in the console's language.
const char* GetDefaultGamerTag(size_t profile);

/// The ids by which scenes know the songs, in the order of their records.
inline constexpr int32_t bop_SongIDMap[] = {
    0,  1,  2,  10, 11, 12, 20, 21, 22, 23, 30, 31, 32, 40, 41, 42, 43, 44, 50, 51, 52,
    53, 54, 55, 60, 61, 62, 63, 64, 70, 71, 72, 73, 74, 80, 81, 82, 83, 84, 85, 86,
};

/// Where a result lies: its score on one line, and its rating on the next. Scripts supply the numbers, and a slot or a
/// profile out of its range lies in a neighbouring record, or among the other lines.
class ResultPlace {
public:
    static constexpr int32_t kSlotsPerProfile = 3;

    /// An id that bop_SongIDMap lacks is taken for the number of the record.
    static ResultPlace Best(int32_t songId);

    /// Slots count from 1, and profiles from 0.
    static ResultPlace Slot(int32_t songId, int32_t slot, int32_t profile);

    /// Whether both of its lines are in the text.
    bool IsInText() const;

private:
    friend class SaveLines;

    explicit ResultPlace(int64_t line) : m_line(line) {}

    int64_t m_line;
};

/// The save text, parsed. Changes reach the text with Rewrite. The tags are not kept here, but in g_cProfile.
class SaveLines {
public:
    static constexpr int32_t kUnset = -1;
    static constexpr const char* kNoGamerTag = "-1";
    static constexpr size_t kFirstOptionLine = 3;
    static constexpr size_t kFirstProfileInUseLine = 7;

    struct Result {
        int32_t score = kUnset;
        int32_t rating = kUnset;
    };

    /// Parses the text. A line that is missing reads as unset, and one that holds no number as 0. A tag line holds no
    /// value, and a tag whose line is missing stays as the last parse left it.
    SaveLines();

    /// Writes all the lines back, and their zero byte: what lies after that stays. If they no longer fit, that is
    /// reported and the text stays as it was.
    bool Rewrite() const;

    int32_t& operator[](size_t line) { return m_values[line]; }

    // Outside the text a result reads as unset, and cannot be written.
    Result Get(ResultPlace place) const;
    void Set(ResultPlace place, Result result);

private:
    std::array<int32_t, kSaveTextLines> m_values;
};
