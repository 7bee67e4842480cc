#pragma once

#include "disc/formats/ByteWriter.h"
#include "tests/support/TestApp.h"

#include <functional>
#include <string>

/// Feeds a loader damaged copies of a sound file.
struct DamagedFile {
    /// Other bytes at an offset, and what the loader has to say about them.
    struct Patch {
        size_t offset;
        disc::Bytes bytes;
        const char* reason;
    };

    /// Each has to be refused for its reason, in one line that names the file, with the heaps left as they were.
    void ExpectRefused(std::initializer_list<Patch> patches) const;

    /// So has the file when it is cut short anywhere before `end`.
    void ExpectTruncationsRefused(size_t end) const;

    /// Spoils the bytes of a range one at a time. The file may still load; if not, it has to be refused as above.
    void ExpectCorruptionSurvived(size_t begin, size_t end) const;

    const TestApp& app;
    std::string path;
    disc::Bytes sound;

    /// Loads the file, uses it and unloads it again. False if it did not load.
    std::function<bool()> load;
};
