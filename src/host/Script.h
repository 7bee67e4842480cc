#pragma once

#include <cstdint>
#include <string_view>

/// The script of an unattended run: one "SECONDS COMMAND [ARGUMENT]" a line, in time order, "#" for comments.
namespace host {

/// Checks the whole script, failing the session at its first bad line, and schedules all but the first `linesRun` of
/// its commands. They run as interrupts.
void StartScript(std::string_view name, std::string_view text, uint32_t linesRun);

void StopScript();

/// How many of the script's commands have run, those before a restart included.
uint32_t ScriptLinesRun();

/// Runs one command, such as "tap Return", at once. Fails the session if it is not understood.
void RunCommand(std::string_view command);

}  // namespace host
