#pragma once

/// Wakes the workers of a work queue. On this console every job runs on its caller's thread, so there are none.
class ZRSemaphore {
public:
    void Release() {}
};
