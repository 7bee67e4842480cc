#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

enum class TvStandard { Ntsc, Pal, Pal60, Mpal };

/// The languages of the console's own menu, by their codes.
enum class Language : uint8_t { Japanese, English, German, French, Spanish, Italian, Dutch };

/// What a console that is restarting hands to its next life.
struct Restart {
    uint32_t resetCode = 0;
    int64_t uptime = 0;  ///< In ticks. The clock goes on from here, and so does the script.
    uint32_t scriptLinesRun = 0;
};

/// Everything that decides how a session of the host behaves. The defaults suit a test.
struct Settings {
    std::string discFolder;  ///< Holds DATA_WII.
    std::string saveFolder;  ///< The system memory. It need not exist yet.
    std::string saveKey;     ///< The key phrase for saves that are enciphered; at most 32 bytes.

    TvStandard tv = TvStandard::Ntsc;  ///< NTSC is progressive, the others are interlaced.
    bool widescreen = false;
    Language language = Language::English;
    bool fullscreen = false;

    /// Virtual time from a fixed date, no window, no sound device and no real controllers.
    bool unattended = true;
    std::optional<std::string> script;  ///< The text of the script. Its end presses the power button.
    std::string scriptName = "script";  ///< For messages.

    Restart restart;
};

/// The settings of a real run. `discFolder` is the one that the player named, or empty for the sample disc beside the
/// program. Fails the session (see Fail) on a value that is not understood and on a folder without a disc.
Settings SettingsFromEnvironment(const std::string& discFolder);

/// Replaces the process by a new one whose SettingsFromEnvironment finds `restart`. Comes back only if it cannot.
void Relaunch(const Restart& restart, char** argv);

/// Those of the running session, or of the last one.
const Settings& CurrentSettings();

}  // namespace host
