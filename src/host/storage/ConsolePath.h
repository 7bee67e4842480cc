#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace host {

/// The names along a path of the console, without the empty ones and ".". Nothing when one is "..", so that joining
/// them to a folder never leads out of it.
std::optional<std::vector<std::string_view>> SplitConsolePath(std::string_view path);

}  // namespace host
