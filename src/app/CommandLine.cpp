/*
 * Turns the program's arguments into an AppSettings. ReadCommandLine looks up each argument in
 * kOptions, whose rows pair a name with the number of values it needs and a function that stores
 * them. Those functions are templates over pointers to AppSettings members, so another flag, text
 * or size takes only a new row.
 */
#include "app/CommandLine.h"

#include "platform/util/String.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

constexpr size_t kMaxAppNameLength = 127;
constexpr size_t kMaxLanguageLength = 64;

using Values = std::span<const char* const>;

struct Option {
    std::string_view name;
    size_t valueCount;
    // Called only when at least valueCount values follow, which lets the setters index them
    // unchecked. The span runs on to the last argument, past the option's own values.
    void (*apply)(AppSettings& settings, Values values);
};

template <bool AppSettings::*Flag>
void SetFlag(AppSettings& settings, Values)
{
    settings.*Flag = true;
}

template <std::string AppSettings::*Text, size_t MaxLength = std::string_view::npos>
void SetText(AppSettings& settings, Values values)
{
    settings.*Text = std::string_view(values[0]).substr(0, MaxLength);
}

int32_t ReadInteger(const char* text)
{
    // Clamps while the number is still wide, so 3000000000 becomes 2147483647 instead of wrapping.
    // Text that does not start with a number gives 0.
    return static_cast<int32_t>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

template <int32_t AppSettings::*Width, int32_t AppSettings::*Height>
void SetSize(AppSettings& settings, Values values)
{
    settings.*Width = ReadInteger(values[0]);
    settings.*Height = ReadInteger(values[1]);
}

constexpr Option kOptions[] = {
    {"path", 1, SetText<&AppSettings::dataPath>},
    {"resolution", 2, SetSize<&AppSettings::width, &AppSettings::height>},
    {"virtualres", 2, SetSize<&AppSettings::virtualWidth, &AppSettings::virtualHeight>},
    {"appname", 1, SetText<&AppSettings::appName, kMaxAppNameLength>},
    {"force60", 0, SetFlag<&AppSettings::force60>},
    {"force30", 0, SetFlag<&AppSettings::force30>},
    {"16:9", 0, SetFlag<&AppSettings::widescreen>},
    {"antialias", 0, SetFlag<&AppSettings::antialias>},
    {"fullscreen", 0, SetFlag<&AppSettings::fullscreen>},
    {"progressive", 0, SetFlag<&AppSettings::progressive>},
    {"progressivesoft", 0, SetFlag<&AppSettings::progressiveSoft>},
    {"language", 1, SetText<&AppSettings::language, kMaxLanguageLength>},
};

const Option* FindOption(std::string_view argument)
{
    for (const Option& option : kOptions) {
        // The first character is dropped unseen: "-path" and "/PATH" both match "path", but a bare
        // "path" is compared as "ath". An empty argument has to be kept out, as substr(1) would
        // throw on it.
        if (!argument.empty() && String::EqualsIgnoringCase(argument.substr(1), option.name))
            return &option;
    }
    return nullptr;
}

}  // namespace

AppSettings ReadCommandLine(std::span<const char* const> arguments)
{
    AppSettings settings;
    // Values are not skipped: one that spells an option also acts as that option.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const Option* option = FindOption(arguments[i]);
        // For the last argument the offset equals the size, which subspan allows; the result is
        // empty, so only options without values can still apply.
        const Values values = arguments.subspan(i + 1);
        if (option && values.size() >= option->valueCount)
            option->apply(settings, values);
    }
    return settings;
}
