/*
 * Maps disc paths to upper-case files under one root folder and writes them whole, and gives
 * generator programs a common main that turns exceptions into an exit code.
 */
#include "disc/formats/DiscFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace disc {

void DiscFolder::Write(std::string_view path, std::span<const uint8_t> contents) const
{
    const std::filesystem::path target = PathOf(path);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary);
    file.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    // Closing flushes what is still buffered, so the test must come after it. The same test
    // catches a file that did not open.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + target.string());
}

std::string DiscFolder::PathOf(std::string_view path) const
{
    std::string fullPath = m_root + "/DATA_WII/";
    // Only ASCII letters change, and the root keeps its case.
    for (const char c : path)
        fullPath += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return fullPath;
}

int RunGenerator(int argc, char** argv, void (*generate)(const DiscFolder& disc))
{
    // The exit code is 2 for wrong usage, 1 for a failure and 0 for success. Files written before
    // a failure stay.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DISC-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        generate(DiscFolder(argv[1]));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}

}  // namespace disc
