#pragma once

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Runs the real program unattended. Its folder is the program's working directory, so the pictures and recordings
/// that a script names land there; the saves lie in "saves" and last from one Play to the next.
class Playthrough {
public:
    struct Result {
        int status;          ///< The exit status, or 128 plus the signal that ended the program.
        std::string output;  ///< Standard output.
        std::string errors;  ///< Standard error.
        size_t peakResidentBytes;
    };

    Result Play(std::string_view script) const;

    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;  ///< Over the test's own, from which the settings are removed.
    uint64_t fileSizeLimit = 0;                      ///< In bytes, the largest file that it may write; 0 for none.
    uint64_t addressSpaceLimit = 0;                  ///< In bytes, as `ulimit -v` sets it; 0 for none.
    bool outputClosed = false;  ///< Standard output is a pipe whose reader has gone, and Result::output empty.
    const TempFolder folder;
};

/// The folder of the sample disc, which the build puts beside the programs.
std::string SampleDiscFolder();
