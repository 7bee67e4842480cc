#pragma once

// The services that every platform has a slot for, and that have nothing to do on this console.

#include <cstdint>

/// The link to an editor on another machine. There is no transport, so the callbacks are never called.
class ZRDbgConsole {
public:
    using Callback = bool (*)(char* message, const char* root, const char* object);

    bool Init() { return false; }
    void Update() {}
    void Shutdown() {}

    void RegisterMidlayerSendCallback(Callback callback) { sendCallback = callback; }
    void RegisterMidlayerRecvCallback(Callback callback) { receiveCallback = callback; }

    Callback sendCallback = nullptr;
    Callback receiveCallback = nullptr;
};

class ZRDebugPopups {
public:
    ZRDebugPopups() { s_CurChoice = 0; }

    /// The choice that a debug popup has highlighted.
    static inline int32_t s_CurChoice = 0;
};

class ZRException {
public:
    bool Init() { return true; }
    void Shutdown() {}
};

class ZRDMA {
public:
    void Init(uint32_t /*smallBufferSize*/, uint32_t /*largeBufferSize*/) {}
};

class ZRNetwork {
public:
    /// Whether a screen of the network's own covers the game.
    bool IsSystemUIShowing() const { return false; }
};
