#pragma once

#include "disc/formats/DiscFolder.h"
#include "platform/core/ZRApp.h"
#include "tests/support/TestHost.h"

/// A TestHost with g_App on it, for the length of a scope. The heaps are ready and the disc is mounted. The other
/// services have been created but not started: a test, or a fixture built on this one, starts those it needs and shuts
/// them down again.
class TestApp : public TestHost {
public:
    explicit TestApp(host::Settings settings = {});
    ~TestApp();

    /// Puts files on the disc, at any time: data.Write("fonts/main.fnt", bytes).
    const ::disc::DiscFolder data{disc.Path()};

private:
    ZRApp m_app;
};
