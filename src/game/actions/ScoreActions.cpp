// The songs' results in the save text. Some keywords are misspelt, and scenes know them so.

#include "engine/core/GObject.h"
#include "engine/script/GActionCall.h"
#include "game/AttributeName.h"
#include "game/SaveLines.h"
#include "game/actions/GameActions.h"

namespace {

using Result = SaveLines::Result;

/// The values of N attribute parameters in a row, unless one of them is missing or holds no whole number.
template <int32_t N>
std::optional<std::array<int32_t, N>> ReadIntegers(const GActionCall& call, int32_t index)
{
    std::array<int32_t, N> values;
    for (int32_t& value : values) {
        const GAttribute* source = call.Source(index++);
        if (!source || !source->value.IsInteger())
            return std::nullopt;
        value = source->GetInt();
    }
    return values;
}

/// A result that a script hands in, and where it belongs.
struct Entry {
    using Values = std::array<int32_t, 6>;

    /// Six attributes: song id, slot, whether it goes straight to the song's best, score, rating, profile.
    static std::optional<Values> Read(const GActionCall& call) { return ReadIntegers<6>(call, 0); }

    /// Nothing if the values name no place in the text.
    static std::optional<Entry> From(const std::optional<Values>& values)
    {
        if (!values)
            return std::nullopt;

        const auto [song, slot, asBest, score, rating, profile] = *values;
        const ResultPlace best = ResultPlace::Best(song);
        const ResultPlace place = asBest ? best : ResultPlace::Slot(song, slot, profile);
        if (!place.IsInText())
            return std::nullopt;
        return Entry{{score, rating}, place, best};
    }

    /// Overwrites whatever its place holds, and the song's best if it beats that.
    bool WriteTo(SaveLines& lines) const
    {
        lines.Set(place, result);
        if (result.score > lines.Get(best).score)
            lines.Set(best, result);
        return lines.Rewrite();
    }

    Result result;
    ResultPlace place;
    ResultPlace best;
};

/// See Entry::From.
bool action_SaveSongScores(const GActionCall& call)
{
    const auto values = Entry::Read(call);
    if (!values)
        return true;

    // A cancelled save goes back to the text as it was here, whether or not the result had a place in it.
    BackUpSaveText();
    if (const auto entry = Entry::From(values)) {
        SaveLines lines;
        entry->WriteTo(lines);
    }
    return true;
}

/// See Entry::From. A condition that writes: true if the result beat the one in its place, and has replaced it.
bool action_IsHighestScore(const GActionCall& call)
{
    const auto entry = Entry::From(Entry::Read(call));
    SaveLines lines;
    return entry && entry->result.score > lines.Get(entry->place).score && entry->WriteTo(lines);
}

/// The song that a score screen is about.
std::optional<int32_t> SongOf(const GObject* screen)
{
    const GAttribute* song = screen ? screen->GetAttribute("strNum") : nullptr;
    return song ? std::optional{song->GetInt()} : std::nullopt;
}

void ShowResult(GObject& screen, ResultPlace place)
{
    const Result stored = SaveLines().Get(place);
    const Result shown = stored.score < 0 ? Result{0, 0} : stored;
    for (GObject* child : screen.GetChildren()) {
        if (child->HasAttribute("highScr"))
            child->SetAttrib("highScr", shown.score);
        else
            child->SetAttrib("rating", shown.rating);
    }
}

/// A score screen, and the attributes that hold the slot and the profile.
bool action_LoadSongScores(const GActionCall& call)
{
    const auto song = SongOf(call.Object(0));
    if (const auto values = ReadIntegers<2>(call, 1); song && values) {
        const auto [slot, profile] = *values;
        ShowResult(*call.Object(0), ResultPlace::Slot(*song, slot, profile));
    }
    return song.has_value();
}

/// A score screen.
bool action_LoadHighestScores(const GActionCall& call)
{
    const auto song = SongOf(call.Object(0));
    if (song)
        ShowResult(*call.Object(0), ResultPlace::Best(*song));
    return song.has_value();
}

/// Object, the attributes that hold the slot and the profile, prefix. Tells each bool that is named by the prefix and
/// a song's id whether that song has a score.
bool action_LoadHighScoreToObject(const GActionCall& call)
{
    GObject* object = call.Object(0);
    if (const auto values = ReadIntegers<2>(call, 1); object && values) {
        const auto [slot, profile] = *values;
        const SaveLines lines;
        for (const int32_t song : bop_SongIDMap) {
            const bool played = lines.Get(ResultPlace::Slot(song, slot, profile)).score > 0;
            object->SetAttrib_Bool(AttributeName("%s%d", call.Text(3), song), played);
        }
    }
    return object != nullptr;
}

constexpr GVSLCommand kActions[] = {
    {"SAVE_HIGN_SCORE", action_SaveSongScores},
    {"IS_HIGNEST_SCORE", action_IsHighestScore},
    {"LOAD_HIGH_SCORES", action_LoadSongScores},
    {"LOAD_HIGHEST_SCORES", action_LoadHighestScores},
    {"LOAD_HIGHSCORE_TO_OBJECT", action_LoadHighScoreToObject},
};

}  // namespace

constexpr GActionTable g_scoreActions = kActions;
