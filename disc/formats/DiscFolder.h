#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace disc {

/// The folder that stands for a disc, while it is being made.
class DiscFolder {
public:
    explicit DiscFolder(std::string root) : m_root(std::move(root)) {}

    /// Writes a file below "DATA_WII", such as "fonts/mainfont.fnt". Names on a disc are upper case, and so this one
    /// becomes. Folders are made as needed; a failure throws.
    void Write(std::string_view path, std::span<const uint8_t> contents) const;

    /// Where Write puts that file.
    std::string PathOf(std::string_view path) const;

private:
    std::string m_root;
};

/// The `main` of a program that makes a section of the sample disc in the folder named by its one argument.
int RunGenerator(int argc, char** argv, void (*generate)(const DiscFolder& disc));

}  // namespace disc
