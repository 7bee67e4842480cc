#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A new, empty folder that is removed, with all it holds, at the end of the scope. Names may have folders in them.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return m_path; }
    std::string Path(std::string_view name) const;

    /// These create the folders on the way, and answer the whole path.
    std::string MakeFolder(std::string_view name) const;
    std::string Write(std::string_view name, std::string_view text) const;
    std::string Write(std::string_view name, std::span<const uint8_t> bytes) const;

    bool Has(std::string_view name) const;

    /// Empty if there is no such file.
    std::string ReadText(std::string_view name) const;
    std::vector<uint8_t> Read(std::string_view name) const;

private:
    std::string m_path;
};
