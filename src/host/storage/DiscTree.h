#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// Numbers the files and folders of the disc as they are met. A number stays valid for the session.
class DiscTree {
public:
    struct Entry {
        std::string place;  ///< Its path on this machine.
        std::string name;
        bool isFolder = false;
        std::vector<int32_t> children;  ///< As of the last List.
    };

    /// Matches without regard to case; -1 when there is no such file or folder.
    int32_t Find(std::string_view path);

    /// Null for a number that was never given out. Valid until the next Find or List.
    const Entry* Get(int32_t number) const;

    /// Reads a folder's children anew.
    void List(int32_t folder);

private:
    int32_t FindChild(int32_t folder, std::string_view name);
    int32_t Number(const std::string& place, std::string_view name, bool isFolder);

    std::vector<Entry> m_entries;
    std::map<std::string, int32_t> m_numbers;
};

}  // namespace host
