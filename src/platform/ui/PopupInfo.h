#pragma once

#include <cstdint>

constexpr int32_t kNoPopupResult = -1;

/// What a popup says. Its user owns this, and passes it in every frame.
struct _PopupInfo {
    static constexpr int32_t kMaxOptions = 6;

    /// Does nothing once there are kMaxOptions.
    void AddOption(int8_t id, const char* text);

    char title[128] = {};
    char body[512] = {};
    char footer[128] = {};  ///< Empty for none.
    char options[kMaxOptions][64] = {};
    int8_t optionIds[kMaxOptions] = {};
    int32_t optionCount = 0;
    int32_t preselectedId = 0;  ///< The option that is highlighted first.
};

/// The effects that a popup plays. The names are not copied, and a null one plays nothing.
struct PopupSounds {
    const char* bank = nullptr;
    const char* move = nullptr;
    const char* accept = nullptr;
};

/// How the main thread shows a popup on behalf of a worker. Each hook is given the popup's name; a null one is skipped.
struct PopupHooks {
    void (*display)(const char* name) = nullptr;
    void (*close)(const char* name) = nullptr;
    int32_t (*getResult)(const char* name) = nullptr;
    void (*clearResult)(const char* name) = nullptr;
};
