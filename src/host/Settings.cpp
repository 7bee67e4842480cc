/*
 * Builds a Settings from environment variables and passes a Restart from one process to the next
 * through one more variable. SettingsFromEnvironment asks one helper for nearly each value, and a
 * helper that finds its input unusable calls Fail, which must not come back, since Choose and
 * SaveFolder return nothing after it. Relaunch writes the three restart numbers in the order in
 * which InheritedRestart takes them, so the two must change together.
 */
#include "host/Settings.h"

#include "host/Device.h"
#include "host/Echo.h"
#include "host/os/Clock.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

namespace host {
namespace {

namespace fs = std::filesystem;

/// How a restart reaches the next process. Not a setting of the player's.
constexpr const char* kRestartVariable = "CORNERBEAT_RESTART";

template <typename Value>
struct Choice {
    std::string_view name;
    Value value;
};

constexpr Choice<TvStandard> kTvStandards[] = {
    {"ntsc", TvStandard::Ntsc}, {"pal", TvStandard::Pal}, {"pal60", TvStandard::Pal60}, {"mpal", TvStandard::Mpal}};

constexpr Choice<bool> kWideAspects[] = {{"4:3", false}, {"16:9", true}};

// Read by LanguageOfLocale, which names its own fallback, so Japanese standing first does not make
// it the default.
constexpr Choice<Language> kLanguages[] = {
    {"ja", Language::Japanese}, {"en", Language::English}, {"de", Language::German}, {"fr", Language::French},
    {"es", Language::Spanish},  {"it", Language::Italian}, {"nl", Language::Dutch}};

/// A variable that is empty counts as unset.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The first choice is the default.
template <typename Value>
Value Choose(const char* variable, std::span<const Choice<Value>> choices)
{
    const std::string text = Variable(variable);
    std::string valid;
    for (const Choice<Value>& choice : choices) {
        // The match is exact: "PAL" is refused where "pal" is taken.
        if (text.empty() || text == choice.name)
            return choice.value;
        valid.append(valid.empty() ? "" : ", ").append(choice.name);
    }
    Fail("%s is \"%s\", but must be one of: %s", variable, Echo(text).c_str(), valid.c_str());
}

/// The locale is not ours alone, so a language that the console lacks is no error: it gives English.
Language LanguageOfLocale()
{
    std::string locale;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (locale.empty())
            locale = Variable(variable);
    }
    // Keeps what precedes the territory, encoding, modifier or next list entry: "de_AT.UTF-8" and
    // "de:fr" both give "de". Without such a sign the whole text is the code, so "C" matches
    // nothing and ends as English.
    const std::string code = locale.substr(0, locale.find_first_of("_.@:"));
    for (const auto& language : kLanguages) {
        if (code == language.name)
            return language.value;
    }
    return Language::English;
}

fs::path ProgramPath()
{
    std::error_code error;
    // With an error code the call does not throw: a link that cannot be read gives an empty path,
    // and DiscFolder then looks for "disc" in the working directory.
    return fs::read_symlink("/proc/self/exe", error);
}

bool HoldsDisc(const fs::path& folder)
{
    std::error_code error;
    // A folder that is missing or unreadable yields the end iterator at once, and an error on the
    // way ends the loop too, so both count as no disc. The name may be in any case, but a plain
    // file of that name does not count.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (strcasecmp(entry->path().filename().c_str(), "DATA_WII") == 0 && entry->is_directory(error))
            return true;
    }
    return false;
}

std::string DiscFolder(const std::string& named)
{
    std::string folder = named.empty() ? (ProgramPath().parent_path() / "disc").string() : named;
    if (!HoldsDisc(folder)) {
        Fail("there is no disc in \"%s\": %s", Echo(folder).c_str(),
             named.empty() ? "./play builds the sample disc" : "-path takes the folder that holds DATA_WII");
    }
    return folder;
}

std::string SaveFolder()
{
    if (std::string folder = Variable("CORNERBEAT_SAVES"); !folder.empty())
        return folder;
    // A relative path is passed over, not refused, and HOME decides instead.
    if (const std::string data = Variable("XDG_DATA_HOME"); data.starts_with('/'))
        return data + "/cornerbeat";
    if (const std::string home = Variable("HOME"); !home.empty())
        return home + "/.local/share/cornerbeat";
    Fail("there is no home folder to keep saves in: set CORNERBEAT_SAVES");
}

std::string SaveKey()
{
    constexpr size_t kLongestKey = 32;
    std::string key = Variable("CORNERBEAT_SAVE_KEY");
    // Counts bytes, not characters: 32 pass, 33 fail. An unset key comes back empty.
    if (key.size() > kLongestKey)
        Fail("CORNERBEAT_SAVE_KEY must not be longer than %zu bytes", kLongestKey);
    return key;
}

std::string ReadScript(const std::string& path)
{
    constexpr size_t kLongestScript = 16 << 20;  // bytes; far more than hours of commands
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // Opening a directory as a stream can succeed, hence the separate test.
    if (!file || fs::is_directory(path, error))
        Fail("CORNERBEAT_SCRIPT is \"%s\", which is not a file that can be read", Echo(path).c_str());

    // The file may be endless.
    std::string text;
    char block[1 << 16];
    // The last, partial block makes the read fail but still has a count above zero, so it is
    // appended before the next round ends the loop. The text outgrows the limit by one block at
    // most, which is enough for the test below to notice.
    while (text.size() <= kLongestScript && file.read(block, sizeof block).gcount() > 0)
        text.append(block, static_cast<size_t>(file.gcount()));
    if (text.size() > kLongestScript)
        Fail("CORNERBEAT_SCRIPT is \"%s\", which is longer than a script may be (%zu MiB)", Echo(path).c_str(),
             kLongestScript >> 20);
    return text;
}

/// Takes a number of at most `highest` off the front of `text`, with the blank after it.
template <typename Number>
bool TakeNumber(std::string_view& text, Number& number, Number highest)
{
    const std::string_view word = text.substr(0, text.find(' '));
    // Shortens only the view, so `word` stays valid. The minimum covers the last number, which has
    // no blank after it: "7 90 3" leaves "90 3", and "3" leaves nothing.
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    number = static_cast<Number>(value);
    // Refuses an empty word, a sign, trailing letters and overflow. `number` has been written even
    // then, so callers must heed the answer.
    return error == std::errc() && end == word.data() + word.size() && value <= static_cast<uint64_t>(highest);
}

Restart InheritedRestart()
{
    // Far from where the clock's arithmetic would overflow.
    constexpr Ticks kLongestUptime = 10 * 366 * 24 * 60 * 60 * kTicksPerSecond;

    // Must outlive `text`, which only points into it.
    const std::string variable = Variable(kRestartVariable);
    std::string_view text = variable;
    Restart restart;
    if (text.empty())
        return restart;
    // Each call eats its number, so the order of the operands is the format. Anything left after
    // the third is an error.
    if (!TakeNumber(text, restart.resetCode, UINT32_MAX) || !TakeNumber(text, restart.uptime, kLongestUptime) ||
        !TakeNumber(text, restart.scriptLinesRun, UINT32_MAX) || !text.empty()) {
        Fail("%s is \"%s\", but must be a reset code, at most %" PRId64 " ticks of uptime and a count of script lines",
             kRestartVariable, Echo(variable).c_str(), kLongestUptime);
    }
    return restart;
}

}  // namespace

Settings SettingsFromEnvironment(const std::string& discFolder)
{
    const std::string scriptPath = Variable("CORNERBEAT_SCRIPT");
    const bool unattended = !scriptPath.empty();
    // The members are evaluated in this order, so with several bad values the disc folder is
    // reported first. `fullscreen` keeps its default.
    return {.discFolder = DiscFolder(discFolder),
            .saveFolder = SaveFolder(),
            .saveKey = SaveKey(),
            .tv = Choose<TvStandard>("CORNERBEAT_TV", kTvStandards),
            .widescreen = Choose<bool>("CORNERBEAT_ASPECT", kWideAspects),
            .language = LanguageOfLocale(),
            .unattended = unattended,
            .script = unattended ? std::optional(ReadScript(scriptPath)) : std::nullopt,
            .scriptName = scriptPath,
            .restart = InheritedRestart()};
}

void Relaunch(const Restart& restart, char** argv)
{
    // Reset code 5, uptime 1200 and 40 script lines give "5 1200 40".
    const std::string text = std::to_string(restart.resetCode) + ' ' + std::to_string(restart.uptime) + ' ' +
                             std::to_string(restart.scriptLinesRun);
    // Overwrites the value that this process may itself have inherited; execv then hands on the
    // changed environment.
    setenv(kRestartVariable, text.c_str(), 1);
    execv(ProgramPath().c_str(), argv);
}

}  // namespace host
