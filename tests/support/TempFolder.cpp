/*
 * Makes a uniquely named folder under the system's temporary directory and turns names relative to
 * it into whole paths, through which the other methods read, write and look up files. The folder
 * goes with the object.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "cornerbeat-XXXXXX")
{
    // mkdtemp replaces the six X in place, so the member holds the real name from here on.
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("cannot create " + m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Path(std::string_view name) const
{
    return m_path + '/' + std::string(name);
}

std::string TempFolder::MakeFolder(std::string_view name) const
{
    fs::create_directories(Path(name));
    return Path(name);
}

std::string TempFolder::Write(std::string_view name, std::string_view text) const
{
    const std::string path = Path(name);
    fs::create_directories(fs::path(path).parent_path());
    // The flush brings a failed write to light here, before the temporary stream closes without a
    // word.
    if (!(std::ofstream(path, std::ios::binary) << text << std::flush))
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempFolder::Write(std::string_view name, std::span<const uint8_t> bytes) const
{
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TempFolder::Has(std::string_view name) const
{
    return fs::exists(Path(name));
}

std::string TempFolder::ReadText(std::string_view name) const
{
    std::ostringstream text;
    text << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return text.str();
}

std::vector<uint8_t> TempFolder::Read(std::string_view name) const
{
    const std::string text = ReadText(name);
    return {text.begin(), text.end()};
}
