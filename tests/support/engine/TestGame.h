#pragma once

#include "tests/support/engine/TestScene.h"

/// A TestScene with the game's types, actions and save text, whose frames take time and read the controllers.
class TestGame : public TestScene {
public:
    /// Fifty frames a second make for round numbers.
    static constexpr float kStep = 0.02f;

    explicit TestGame(host::Settings settings = {});
    ~TestGame();

    void Frames(int count = 1);

    /// Presses a key, by its SDL name, for one frame and runs that frame. A lane key swings in the frame after.
    void Press(std::string_view key);

    /// Runs Steps, or a condition whose answer it gives, for `my`. That is the whole of a new World scene, so it works
    /// on `global`.
    bool Run(const disc::scene::Scene& global, disc::scene::Statement statement, GObject* my = nullptr);

    /// A statement that adds a word to the trace, and what has been added since the last call, between spaces.
    static disc::scene::Statement Trace(std::string_view word);
    static std::string TakeTrace();

    /// Traces "word(my,other)", with the names of the two objects.
    static disc::scene::Statement TraceRoles(std::string_view word);
};
