#pragma once

#include <string>
#include <string_view>

namespace host {

/// A text from outside, such as a setting, a word of a script or a file name, as a message shows it on its one line:
/// what the terminal would not print as a character is shown as \xNN, a backslash or a double quote takes a backslash
/// before it, and a long text keeps only its two ends, with "..." between them. Printable UTF-8 is shown as it is.
std::string Echo(std::string_view text);

}  // namespace host
