#pragma once

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "tests/support/TestGraphics.h"

#include <initializer_list>
#include <string_view>

/// A TestGraphics with input, sound and the engine started and its three scopes empty. At the end of its scope it stops
/// the engine, and fails the test if that leaves anything on the main heap.
class TestEngine : public TestGraphics {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestEngine(host::Settings settings = {});
    ~TestEngine();

    /// Of the main heap.
    static uint32_t BlocksInUse();

    /// Stops the engine early, for a test of what happens then.
    void Stop();

    /// A new object with these sets, under `parent` and in its scope; by default under the World's root object.
    static GObject& Add(std::string_view name, std::initializer_list<GSetType> sets = {}, GObject* parent = nullptr);

    /// Advances the engine's clock and updates the game, frame by frame. The console's own time stands still.
    void Step(float dt = kFrame, int frames = 1);

    /// Frames in which the console's time passes too: the controllers, the sound and the save service all run.
    /// Nothing is drawn.
    void Live(int frames = 1);

    /// Presses and releases a key, named as in a script, and lives until the game has seen both.
    void Tap(const std::string& key);

    SEngineTime Now() const { return m_now; }

private:
    SEngineTime m_now;
    uint32_t m_blocksBefore;
};
