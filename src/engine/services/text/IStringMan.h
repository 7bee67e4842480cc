#pragma once

#include "engine/services/text/GStringDatabase.h"

/// The mid-layer's way to the localised texts.
class IStringMan {
public:
    /// Null when the set is not loaded or lacks the key. The text lasts until its set is unloaded.
    const char* GetString(std::string_view set, std::string_view key) const { return gStringDB.getText(set, key); }
};

inline IStringMan g_IStringMan;
