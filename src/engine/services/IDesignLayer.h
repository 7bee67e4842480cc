#pragma once

/// Where the engine tells the design tools what is wrong with content. This console runs without them, so each message
/// is made and let go: nothing is printed, shown or kept.
class IDesignLayer {
public:
    void PrintToErrorLog(const char* text) const;
    [[gnu::format(printf, 2, 3)]] void DebugMsgf(const char* format, ...) const;
};
