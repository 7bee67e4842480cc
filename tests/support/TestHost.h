#pragma once

#include "host/Session.h"
#include "tests/support/TempFolder.h"

/// A session of the host for the length of a scope: virtual time, an empty disc and an empty system memory.
/// host::Sleep lets time pass, and host::Run catches the console being turned off.
class TestHost {
public:
    /// A folder that `settings` leaves empty becomes the temporary one.
    explicit TestHost(host::Settings settings = {});
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost();

    const TempFolder disc;  ///< Starts with an empty DATA_WII.
    const TempFolder saves;
};
