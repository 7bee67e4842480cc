#pragma once

#include <string_view>

/// Tells whoever runs the game, in one line on standard error, why a file could not be used. Each file is told of
/// once in a run, however often the game asks for it: what was damaged stays so.
void ReportBadFile(std::string_view file, std::string_view reason);

/// The same for a file of the disc that is missing, unless a ContentNamedLookup explains it.
void ReportMissingFile(std::string_view file);

/// A scene, a script or a texture set could not be used. What it would have loaded or named is then looked for by other
/// names, which the disc need not have.
void LoseNamingFile();

/// While one lives, the game looks for a file by a name that it has made from what other files hold: a texture that no
/// loaded set has is looked for in a file of its own, and a song's chart is named after the song and the difficulty
/// that the scripts chose. Once a scene, a script or a texture set has been lost, such a file that is missing is most
/// likely one that the lost file would have named otherwise, or made needless, and it is not told of as if it were at
/// fault. Any other file told of, such as a sound or a movie, names nothing, and leaves such a file missing a fault of
/// its own.
class ContentNamedLookup {
public:
    ContentNamedLookup();
    ContentNamedLookup(const ContentNamedLookup&) = delete;
    ContentNamedLookup& operator=(const ContentNamedLookup&) = delete;
    ~ContentNamedLookup();
};

/// The same for a save, which is told of every time, for the game writes it anew.
void ReportBadSave(std::string_view file, std::string_view reason);

/// Starts a run afresh, in which every file is told of again.
void ForgetReportedFiles();

/// One line on standard error about anything else that content got wrong, formatted as by printf.
[[gnu::format(printf, 1, 2)]] void Report(const char* format, ...);
