#pragma once

#include <string_view>

/// Tells whoever runs the game, in one line on standard error, why a file could not be used. Each file is told of
/// once in a run, however often the game asks for it: what was damaged stays so.
void ReportBadFile(std::string_view file, std::string_view reason);

/// The same for a save, which is told of every time, for the game writes it anew.
void ReportBadSave(std::string_view file, std::string_view reason);

/// Starts a run afresh, in which every file is told of again.
void ForgetReportedFiles();

/// One line on standard error about anything else that content got wrong, formatted as by printf.
[[gnu::format(printf, 1, 2)]] void Report(const char* format, ...);
