/*
 * Turns a script into a list of timed commands and plays them in order. StartScript checks the
 * whole text into g_lines before it schedules anything. After that one timer is enough:
 * RunNextLine runs the line at g_linesRun, having moved that index on, and sets the timer for the
 * next; after the last line the power button is pressed. RunCommand shares the parser but leaves
 * list and index alone.
 */
#include "host/Script.h"

#include "host/Device.h"
#include "host/Echo.h"
#include "host/audio/Recorder.h"
#include "host/graphics/Picture.h"
#include "host/os/Interrupt.h"
#include "host/os/OSSystem.h"
#include "host/pad/Keyboard.h"
#include "host/pad/Remote.h"
#include "host/storage/DiscDrive.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace host {
namespace {

/// What may follow a command's name: the rest of the line, which can hold blanks.
struct Argument {
    const char* description;
    bool (*accepts)(std::string_view text);
};

constexpr Argument kNothing{"no argument", [](std::string_view text) { return text.empty(); }};
constexpr Argument kFileName{"a file name", [](std::string_view text) { return !text.empty(); }};
constexpr Argument kKey{"SDL's name of a key", IsKeyName};
constexpr Argument kPlayer{"a player from 1 to 4",
                           [](std::string_view text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '4'; }};

// `kPlayer` has accepted the text by now, so it is one digit from 1 to 4 and the index is 0 to 3.
Remote& RemoteOf(std::string_view player)
{
    return GetRemote(player[0] - '1');
}

struct Command {
    std::string_view name;
    Argument argument;
    void (*run)(std::string_view argument);
};

constexpr Command kCommands[] = {
    {"down", kKey, [](std::string_view key) { SetKey(key, true); }},
    {"eject", kNothing, [](std::string_view) { SetDiscCondition(DiscCondition::Ejected); }},
    {"insert", kNothing, [](std::string_view) { SetDiscCondition(DiscCondition::Readable); }},
    {"plug", kPlayer, [](std::string_view player) { RemoteOf(player).Connect(); }},
    {"power", kNothing, [](std::string_view) { PressPowerButton(); }},
    {"record", kFileName, StartRecording},
    {"reset", kNothing, [](std::string_view) { PressResetButton(); }},
    {"shot", kFileName, TakeShot},
    {"tap", kKey, TapKey},
    {"unplug", kPlayer, [](std::string_view player) { RemoteOf(player).Unplug(); }},
    {"up", kKey, [](std::string_view key) { SetKey(key, false); }},
};

constexpr std::string_view kBlanks = " \t\r";
constexpr double kLatestSecond = 1e6;

struct Line {
    Ticks time = 0;
    const Command* command = nullptr;
    std::string argument;
};

void RunNextLine();

std::vector<Line> g_lines;
uint32_t g_linesRun = 0;
Interrupt g_lineTimer{RunNextLine};

// Text of nothing but blanks comes out empty: the first cut is capped at the size, and npos + 1
// wraps to 0 in the second.
std::string_view Trim(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Takes what comes before the first of the `separators` off the front of `text`, and that separator too.
std::string_view TakeUntil(std::string_view& text, std::string_view separators)
{
    // With blanks as separators, "2.5 tap Return" gives "2.5" and leaves "tap Return". Without a
    // separator the whole text is taken and `text` ends up empty.
    const std::string_view front = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(std::min(front.size() + 1, text.size()));
    return front;
}

/// Where a text stands, for messages.
struct Place {
    std::string_view script;
    int line;

    [[noreturn]] void Reject(std::string_view word, const char* reason, const char* detail = "") const
    {
        Fail("%s:%d: \"%s\" %s%s", Echo(script).c_str(), line, Echo(word).c_str(), reason, detail);
    }
};

Ticks ReadTime(std::string_view word, const Place& place)
{
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    // The number must fill the whole word, so "5s" fails. The range test is negated as a whole so
    // that a NaN, for which both comparisons are false, is rejected too.
    if (error != std::errc() || end != word.data() + word.size() || !(seconds >= 0.0 && seconds <= kLatestSecond))
        place.Reject(word, "is not a time in seconds");
    if (!g_lines.empty() && SecondsToTicks(seconds) < g_lines.back().time)
        place.Reject(word, "is earlier than the line before");
    return SecondsToTicks(seconds);
}

const std::string& CommandNames()
{
    static const std::string names = [] {
        std::string list;
        for (const Command& command : kCommands)
            list.append(list.empty() ? "" : ", ").append(command.name);
        return list;
    }();
    return names;
}

Line ReadCommand(Ticks time, std::string_view text, const Place& place)
{
    // Only the first blank divides: "shot my picture" has the argument "my picture".
    const std::string_view name = TakeUntil(text, kBlanks);
    const std::string_view argument = Trim(text);
    const Command* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands))
        place.Reject(name, "is not one of the commands: ", CommandNames().c_str());
    if (!command->argument.accepts(argument))
        place.Reject(name, "takes ", command->argument.description);
    return {time, command, std::string(argument)};
}

void ScheduleNextLine()
{
    // An empty script, or a `linesRun` that covers every line, comes to the power button straight
    // from StartScript.
    if (g_linesRun < g_lines.size())
        g_lineTimer.RaiseAt(g_lines[g_linesRun].time);
    else
        PressPowerButton();
}

void RunNextLine()
{
    // The line is counted before it runs, because End saves the count for a restart. If the third
    // line ends the session, the count is already 3 and the next session goes on with the fourth.
    const Line& line = g_lines[g_linesRun++];
    line.command->run(line.argument);
    ScheduleNextLine();
}

}  // namespace

void StartScript(std::string_view name, std::string_view text, uint32_t linesRun)
{
    StopScript();
    for (Place place{name, 1}; !text.empty(); ++place.line) {
        std::string_view line = TakeUntil(text, "\n");
        if (line.find('\0') != std::string_view::npos)
            Fail("%s:%d: holds a NUL byte", Echo(name).c_str(), place.line);
        // A "#" ends the line wherever it stands, so no argument in a script can hold one.
        line = Trim(TakeUntil(line, "#"));
        if (line.empty())
            continue;
        const Ticks time = ReadTime(TakeUntil(line, kBlanks), place);
        g_lines.push_back(ReadCommand(time, Trim(line), place));
    }
    g_linesRun = linesRun;
    ScheduleNextLine();
}

void StopScript()
{
    // The timer goes first, for RunNextLine reads g_lines without checking that a line is left.
    g_lineTimer.Cancel();
    g_lines.clear();
    g_linesRun = 0;
}

uint32_t ScriptLinesRun()
{
    return g_linesRun;
}

void RunCommand(std::string_view command)
{
    // The time only fills the field, as the command runs straight away.
    const Line line = ReadCommand(Now(), Trim(command), {"command", 1});
    line.command->run(line.argument);
}

}  // namespace host
