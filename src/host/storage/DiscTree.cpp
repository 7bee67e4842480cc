/*
 * Turns the console's paths into numbers by walking the disc's folder one name at a time. Find
 * takes the folder's own path off the front, splits the rest and has FindChild match each name,
 * which reads the folder with List only if the exact spelling is not there. Whatever is met goes
 * through Number, which gives the same place the same number again. A number is an index into
 * m_entries, which only grows, so it outlasts the pointers that Get hands out.
 */
#include "host/storage/DiscTree.h"

#include "host/Settings.h"
#include "host/storage/ConsolePath.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace host {

namespace {

/// A program that was given the disc's folder as its data path names its files under that folder, as a console finds
/// them under the data path on its disc.
std::string_view BelowDiscFolder(std::string_view path)
{
    const std::string_view folder = CurrentSettings().discFolder;
    if (folder.empty() || !path.starts_with(folder))
        return path;
    // The folder counts as a prefix only where a name ends: with /data/disc, the path /data/disc/a
    // becomes /a, but /data/disc2/a stays as it is.
    const bool whole = path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/';
    return whole ? path.substr(folder.size()) : path;
}

}  // namespace

int32_t DiscTree::Find(std::string_view path)
{
    const auto names = SplitConsolePath(BelowDiscFolder(path));
    if (!names || CurrentSettings().discFolder.empty())
        return -1;

    // The walk starts at the disc's folder itself, so a path without names, such as "/", answers
    // the number of the root.
    int32_t number = Number(CurrentSettings().discFolder, "", true);
    for (const std::string_view name : *names) {
        number = FindChild(number, name);
        if (number < 0)
            break;
    }
    return number;
}

const DiscTree::Entry* DiscTree::Get(int32_t number) const
{
    return number >= 0 && number < std::ssize(m_entries) ? &m_entries[number] : nullptr;
}

void DiscTree::List(int32_t folder)
{
    // Gathered aside because Number may grow m_entries and move its entries, so no reference to
    // the folder's own entry could be held across the loop.
    std::vector<int32_t> children;
    std::error_code error;
    for (fs::directory_iterator child(m_entries[folder].place, error); !error && child != fs::directory_iterator();
         child.increment(error)) {
        std::error_code danglingLink;
        const bool isFolder = child->is_directory(danglingLink);
        if (isFolder || child->is_regular_file(danglingLink))
            children.push_back(Number(child->path(), child->path().filename().native(), isFolder));
    }
    std::sort(children.begin(), children.end(), [this](int32_t a, int32_t b) {
        const int order = strcasecmp(m_entries[a].name.c_str(), m_entries[b].name.c_str());
        // Names that differ only in case tie in strcasecmp. The exact comparison gives them a
        // fixed order, whatever order the file system lists them in.
        return order != 0 ? order < 0 : m_entries[a].name < m_entries[b].name;
    });
    m_entries[folder].children = std::move(children);
}

int32_t DiscTree::FindChild(int32_t folder, std::string_view name)
{
    // Most discs are spelled as they are asked for, which saves reading the folder.
    const fs::path exact = fs::path(m_entries[folder].place) / name;
    std::error_code missing;
    if (const fs::file_status status = fs::status(exact, missing);
        fs::is_directory(status) || fs::is_regular_file(status))
        return Number(exact, name, fs::is_directory(status));

    List(folder);
    // strcasecmp needs a terminated string, which a view into a longer path is not.
    const std::string wanted(name);
    for (const int32_t child : m_entries[folder].children) {
        // The first match wins: with README and Readme on the disc, a request for readme gets
        // README, which sorts first.
        if (strcasecmp(m_entries[child].name.c_str(), wanted.c_str()) == 0)
            return child;
    }
    return -1;
}

int32_t DiscTree::Number(const std::string& place, std::string_view name, bool isFolder)
{
    const auto [known, isNew] = m_numbers.try_emplace(place, static_cast<int32_t>(m_entries.size()));
    if (isNew)
        m_entries.push_back({.place = place, .name = std::string(name)});
    // Set for a known place too, since a folder may have taken the place of a file since it was
    // numbered.
    m_entries[known->second].isFolder = isFolder;
    return known->second;
}

}  // namespace host
