/*
 * Turns the save text into numbers by line, and back again. The constructor parses
 * g_cCustomSaveData, sending the tags to g_cProfile and the other lines to m_values. Get and Set
 * work on m_values, and Rewrite prints both back into the text. ResultPlace works out on which
 * line a song's result lies.
 */
#include "game/SaveLines.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/util/LocalisedText.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr LocalisedText bop_ProfileMap[kProfileCount] = {
    {"PROFILE 1", "PROFIL 1", "PROFIL 1", "PERFIL 1", "PROFILO 1", "PROFILE 1"},
    {"PROFILE 2", "PROFIL 2", "PROFIL 2", "PERFIL 2", "PROFILO 2", "PROFILE 2"},
    {"PROFILE 3", "PROFIL 3", "PROFIL 3", "PERFIL 3", "PROFILO 3", "PROFILE 3"},
};

constexpr int64_t kFirstSongLine = 20;
constexpr int64_t kLinesPerSong = 20;
constexpr int64_t kLinesPerResult = 2;
constexpr int64_t kSongCount = std::size(bop_SongIDMap);

int32_t ParseNumber(std::string_view line)
{
    char text[128];
    String::Copy(text, line);
    // A number that is too large is clamped and does not wrap: 3000000000 reads as 2147483647.
    return static_cast<int32_t>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

}  // namespace

const char* GetDefaultGamerTag(size_t profile)
{
    return bop_ProfileMap[profile].In(g_App->system->GetLanguage());
}

ResultPlace ResultPlace::Best(int32_t songId)
{
    const int64_t index = std::ranges::find(bop_SongIDMap, songId) - bop_SongIDMap;
    return ResultPlace(kFirstSongLine + kLinesPerSong * (index < kSongCount ? index : songId));
}

ResultPlace ResultPlace::Slot(int32_t songId, int32_t slot, int32_t profile)
{
    return ResultPlace(Best(songId).m_line + kLinesPerResult * (slot + int64_t{kSlotsPerProfile} * profile));
}

bool ResultPlace::IsInText() const
{
    return m_line >= 0 && m_line + 1 < static_cast<int64_t>(kSaveTextLines);
}

SaveLines::SaveLines()
{
    // The view below runs to the first zero byte, so there must be one inside the buffer.
    g_cCustomSaveData[kSaveTextSize - 1] = '\0';
    std::string_view text = g_cCustomSaveData;

    m_values.fill(kUnset);
    for (size_t number = 0; number < kSaveTextLines && !text.empty(); ++number) {
        const std::string_view line = String::TakeUpTo(text, '\n');
        if (number < kProfileCount)
            String::Copy({g_cProfile[number], kGamerTagSize}, line);
        else
            m_values[number] = ParseNumber(line);
    }
}

bool SaveLines::Rewrite() const
{
    char text[kSaveTextSize] = {};
    size_t length = 0;
    for (size_t number = 0; number < kSaveTextLines && length < sizeof text; ++number) {
        const size_t room = sizeof text - length;
        // snprintf returns the length that it wanted, so length can pass the buffer's size; the
        // loop then ends before room could wrap around.
        length += number < kProfileCount ? std::snprintf(text + length, room, "%s\n", g_cProfile[number])
                                         : std::snprintf(text + length, room, "%d\n", m_values[number]);
    }

    if (length >= sizeof text) {
        Report("the save text would outgrow its %zu bytes, and was left unchanged", sizeof text);
        return false;
    }
    std::memcpy(g_cCustomSaveData, text, length + 1);
    return true;
}

SaveLines::Result SaveLines::Get(ResultPlace place) const
{
    return place.IsInText() ? Result{m_values[place.m_line], m_values[place.m_line + 1]} : Result{};
}

void SaveLines::Set(ResultPlace place, Result result)
{
    if (place.IsInText()) {
        m_values[place.m_line] = result.score;
        m_values[place.m_line + 1] = result.rating;
    }
}
