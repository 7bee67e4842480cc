#pragma once

#include <string_view>

/// Tells whoever runs the game, in one line on standard error, why a file could not be used.
void ReportBadFile(std::string_view file, std::string_view reason);

/// One line on standard error about anything else that content got wrong, formatted as by printf.
[[gnu::format(printf, 1, 2)]] void Report(const char* format, ...);
