#pragma once

#include <string>
#include <string_view>

/// What every layer may use: the host, which stands in for the console, as well as the game's own services.
namespace base {

/// A text from outside, such as a setting, a word of a script or a file name, as a message shows it on its one line:
/// what the terminal would not print as a character is shown as \xNN, a backslash or a double quote takes a backslash
/// before it, and a long text keeps only its two ends, with "..." between them. Printable UTF-8 is shown as it is.
std::string Echo(std::string_view text);

/// A whole message, in which texts from outside may stand, as it is shown on its one line: what the terminal would not
/// print as a character is shown as \xNN, as by Echo, and the rest as it is. A text that was put in through Echo comes
/// out unchanged.
std::string EchoLine(std::string_view line);

}  // namespace base
