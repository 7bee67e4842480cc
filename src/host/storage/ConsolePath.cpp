/*
 * Cuts a path at its slashes into views of the caller's text, which must outlive them.
 */
#include "host/storage/ConsolePath.h"

#include <algorithm>

namespace host {

std::optional<std::vector<std::string_view>> SplitConsolePath(std::string_view path)
{
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        if (name == "..")
            return std::nullopt;
        if (!name.empty() && name != ".")
            names.push_back(name);
        // The last name has no slash behind it, so the step is capped: "a/b" loses 2 characters,
        // then 1.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return names;
}

}  // namespace host
