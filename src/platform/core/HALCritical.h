#pragma once

#include "host/os/OSThread.h"

/// A lock on the console: one of its mutexes.
class HALCritical {
public:
    HALCritical() { OSInitMutex(&m_mutex); }

    void Enter() { OSLockMutex(&m_mutex); }
    void Leave() { OSUnlockMutex(&m_mutex); }

private:
    OSMutex m_mutex;
};
