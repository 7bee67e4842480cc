#pragma once

#include "platform/core/ZRApp.h"
#include "tests/support/TestHost.h"

/// A TestHost with g_App on it, for the length of a scope. The heaps are ready and every service has been created, but
/// none has been started: a test, or a fixture built on this one, starts those it needs and shuts them down again.
class TestApp : public TestHost {
public:
    explicit TestApp(host::Settings settings = {});
    ~TestApp();

private:
    ZRApp m_app;
};
