// Gamer tags, profiles and options, between the statistics object and the save text. Nothing here saves the text.

#include "engine/script/GActionCall.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "game/GameGlobals.h"
#include "game/SaveLines.h"
#include "game/actions/GameActions.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view bop_CharacterMap = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kLongestTypedTag = 9;

struct Option {
    const char* attribute;
    bool isSwitch;

    int32_t Normalized(int32_t value) const { return isSwitch ? value != 0 : value; }
};

/// In the order of their lines.
constexpr Option kOptions[] = {
    {"MusicV", false}, {"SFXVol", false}, {"miEvent", true}, {"TvScr", true},   {"prof1P", true},
    {"prof2P", true},  {"prof3P", true},  {"CutSce", true},  {"ConSch", false}, {"hKey1", false},
    {"hKey2", false},  {"hKey3", false},  {"hKey4", false},
};

bool IsProfile(int32_t number)
{
    return static_cast<size_t>(number) < kProfileCount;
}

void SetStat(std::string_view attribute, auto value)
{
    if (GObject* stats = GetGlobalObject(kStatsObjectName))
        stats->SetAttrib(attribute, value);
}

/// Null if the statistics object or its attribute is missing.
const char* GetStatText(std::string_view attribute)
{
    const GObject* stats = GetGlobalObject(kStatsObjectName);
    return stats ? stats->GetAttributeVal_String(attribute) : nullptr;
}

const char* SourceText(const GActionCall& call, int32_t index)
{
    const GAttribute* source = call.Source(index);
    return source ? source->value.GetText() : nullptr;
}

void SetTagLine(size_t profile, std::string_view tag)
{
    // A line break would push every later value onto another's line.
    String::Copy({g_cProfile[profile], kGamerTagSize}, String::TakeUpTo(tag, '\n'));
}

void ShowAsUnused(GObject& stats, size_t profile)
{
    stats.SetAttrib(kGamerTagAttributes[profile], GetDefaultGamerTag(profile));
    stats.SetAttrib_Bool(kProfileInUseAttributes[profile], false);
}

// Typing a tag

/// MY's attribute that holds the letter, from 1 for A.
bool action_InputGamerTag(const GActionCall& call)
{
    const char* typed = GetStatText(kTypedTagAttribute);
    const GAttribute* letter = call.AttributeOn(call.My(), 0);
    const size_t index = letter ? static_cast<size_t>(letter->GetInt()) - 1 : bop_CharacterMap.size();
    if (!typed || std::strlen(typed) >= kLongestTypedTag || index >= bop_CharacterMap.size())
        return true;

    char tag[kGamerTagSize] = {};
    String::Copy(tag, typed);
    tag[std::strlen(tag)] = bop_CharacterMap[index];
    SetStat(kTypedTagAttribute, std::string_view(tag));
    return true;
}

bool action_InputBackspace(const GActionCall&)
{
    if (const char* typed = GetStatText(kTypedTagAttribute); typed && *typed) {
        char tag[kGamerTagSize];
        String::Copy(tag, {typed, std::strlen(typed) - 1});
        SetStat(kTypedTagAttribute, std::string_view(tag));
    }
    return true;
}

/// A text attribute.
bool action_HasInputGamerTag(const GActionCall& call)
{
    const char* text = SourceText(call, 0);
    return text && *text;
}

/// A text attribute.
bool action_HasDuplicateGamerTag(const GActionCall& call)
{
    const char* text = SourceText(call, 0);
    return text && std::ranges::any_of(kGamerTagAttributes, [text](const char* attribute) {
               const char* tag = GetStatText(attribute);
               return tag && std::strcmp(tag, text) == 0;
           });
}

/// Whether to keep the typed tag, and the attribute that holds the profile to give it to.
bool action_SaveGamerTag(const GActionCall& call)
{
    const char* typed = GetStatText(kTypedTagAttribute);
    const GAttribute* chosen = call.Source(1);
    if (!typed || !chosen)
        return true;

    if (call.Bool(0)) {
        SaveLines lines;
        if (const int32_t profile = chosen->GetInt(); IsProfile(profile)) {
            SetStat(kGamerTagAttributes[profile], std::string_view(typed));
            SetTagLine(profile, typed);
            lines[SaveLines::kFirstProfileInUseLine + profile] = 1;
        }
        lines.Rewrite();
    }
    SetStat(kTypedTagAttribute, std::string_view(""));
    return true;
}

// Profiles

/// The profile that is playing.
bool action_SaveProfiles(const GActionCall& call)
{
    SetStat("Prof", call.Int(0));
    return true;
}

/// A profile out of range wipes the lines where its results would lie, in the neighbouring records.
void WipeResults(SaveLines& lines, int32_t profile)
{
    for (const int32_t song : bop_SongIDMap) {
        for (int32_t slot = 1; slot <= ResultPlace::kSlotsPerProfile; ++slot)
            lines.Set(ResultPlace::Slot(song, slot, profile), {});
    }
}

void WipeProfile(SaveLines& lines, GObject& stats, int32_t profile)
{
    if (stats.HasAttribute(kGamerTagAttributes[profile]))
        SetTagLine(profile, SaveLines::kNoGamerTag);
    if (stats.HasAttribute(kProfileInUseAttributes[profile]))
        lines[SaveLines::kFirstProfileInUseLine + profile] = 0;
    ShowAsUnused(stats, profile);
}

/// The statistics object, the profile. The songs' best results stay, whoever set them.
bool action_ResetProfile(const GActionCall& call)
{
    GObject* stats = call.Object(0);
    if (!stats)
        return false;

    SaveLines lines;
    WipeResults(lines, call.Int(1));
    if (IsProfile(call.Int(1)))
        WipeProfile(lines, *stats, call.Int(1));
    lines.Rewrite();
    return true;
}

/// The statistics object.
bool action_ResetGameData(const GActionCall& call)
{
    GObject* stats = call.Object(0);
    if (!stats)
        return false;

    for (size_t profile = 0; profile < kProfileCount; ++profile)
        ShowAsUnused(*stats, profile);
    ClearSaveText();
    return true;
}

// Loading and saving

/// Shows the text's tags, and the options that it has set.
bool action_LoadConfigs(const GActionCall&)
{
    SaveLines lines;
    for (size_t profile = 0; profile < kProfileCount; ++profile) {
        const bool unset = std::strstr(g_cProfile[profile], SaveLines::kNoGamerTag);
        SetStat(kGamerTagAttributes[profile], unset ? GetDefaultGamerTag(profile) : g_cProfile[profile]);
    }
    for (size_t line = SaveLines::kFirstOptionLine; const Option& option : kOptions) {
        if (const int32_t value = lines[line++]; value >= 0)
            SetStat(option.attribute, option.Normalized(value));
    }
    return true;
}

/// The object whose options go into the text, and the script to run whenever the text has been loaded.
bool action_BOP_SAVE_Buffer(const GActionCall& call)
{
    BackUpSaveText();
    const GObject* stats = call.Object(0);
    if (!stats)
        return true;

    gLoadSaveMan.SetCompletionScript(GLoadSaveMan::LoadKind::Buffer, call.Script(1));
    SaveLines lines;
    for (size_t line = SaveLines::kFirstOptionLine; const Option& option : kOptions) {
        if (const GAttribute* attribute = stats->GetAttribute(option.attribute))
            lines[line] = attribute->GetInt();
        ++line;
    }
    lines.Rewrite();
    return true;
}

/// How the latest load or save may have ended. Each outcome is true only once.
bool action_IsCallBackType(const GActionCall& call)
{
    const bool matches = gCallBackResult == call.Enum<SaveTextOutcome>(0);
    if (matches)
        gCallBackResult = SaveTextOutcome::Seen;
    return matches;
}

bool action_AreCheatsOn(const GActionCall&)
{
    return BOPCheatsOn();
}

constexpr GVSLCommand kActions[] = {
    {"INPUT_GAMERTAG", action_InputGamerTag},
    {"INPUT_BACKSPACE", action_InputBackspace},
    {"HAS_INPUT_GAMER_TAG", action_HasInputGamerTag},
    {"HAS_DUPLICATE_GAMER_TAG", action_HasDuplicateGamerTag},
    {"SAVE_GAMER_TAG", action_SaveGamerTag},
    {"SET_PROFILES", action_SaveProfiles},
    {"RESET_PROFILE", action_ResetProfile},
    {"RESET_GAMEDATA", action_ResetGameData},
    {"LOAD_CONFIGS", action_LoadConfigs},
    {"BOP_SAVE_BUFFER", action_BOP_SAVE_Buffer},
    {"IS_CALLBACK_TYPE", action_IsCallBackType},
    {"ARE_CHEATS_ON", action_AreCheatsOn},
};

}  // namespace

constexpr GActionTable g_profileActions = kActions;
