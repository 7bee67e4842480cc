#pragma once

#include <cstdint>
#include <string>

/// What the command line and ZRApp::SystemInit decide before any service exists.
struct AppSettings {
    static constexpr int32_t kUnset = -1;

    uint32_t mainHeapSize = 0;  ///< In bytes; 0 asks for the default.
    uint32_t secondHeapSize = 0;

    /// The folder that holds the disc; empty for the sample disc. The host's drive applies it to every disc path.
    std::string dataPath;
    std::string appName = "ZirconRapidsApp";  ///< ISO 8859-1. The disc-error messages show it.
    std::string language;                     ///< Overrides the console's language unless it is empty.

    int32_t width = kUnset;
    int32_t height = kUnset;
    int32_t virtualWidth = kUnset;
    int32_t virtualHeight = kUnset;

    bool force60 = false;
    bool force30 = false;
    bool widescreen = false;
    bool antialias = false;
    bool fullscreen = false;
    bool progressive = false;
    bool progressiveSoft = false;
};

inline AppSettings g_AppSettings;
