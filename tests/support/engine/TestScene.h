#pragma once

#include "disc/formats/scene/Scene.h"
#include "tests/support/engine/TestEngine.h"

#include <span>

/// A TestEngine that loads scenes from its disc:
///
///     Scene scene("World_Test");
///     scene.Add("ball").At(0, 0, 0).On("always", {AddPerSecond(My("tx"), 6.0f)});
///
///     TestScene game(scene);
///     game.Step(0.5f);
///     EXPECT_EQ(game.Float("ball", "tx"), 3.0f);
class TestScene : public TestEngine {
public:
    using TestEngine::TestEngine;
    explicit TestScene(const disc::scene::Scene& scene, host::Settings settings = {});

    /// Puts a scene on the disc, for a script to change to.
    void Write(const disc::scene::Scene& scene) { Write(scene.Name(), scene.Bytes()); }
    void Write(std::string_view name, std::span<const uint8_t> bytes);

    /// Replaces the scene of a scope: Global for "G_Start", else World. Fails the test if the scene does not load, or
    /// if FindMisuses has anything to say.
    void Load(const disc::scene::Scene& scene);

    /// The same for a scene that names missing attributes, or gives them the wrong kinds, on purpose.
    void LoadUnchecked(const disc::scene::Scene& scene);

    /// From whichever scope has it. Throws when none does.
    static GObject& Obj(std::string_view name);

    static float Float(std::string_view object, std::string_view attribute);
    static int32_t Int(std::string_view object, std::string_view attribute);

    /// Runs a script of the World or the Global scene, and gives its answer.
    static bool Execute(std::string_view script, GObject* my = nullptr, GObject* other = nullptr);
};

/// Holds a scene that is loaded against what the engine made of it. There is a line for each attribute or behaviour
/// that the scene relies on and that its object lacks, has of another kind, or has too little room in.
std::vector<std::string> FindMisuses(const disc::scene::Scene& scene);
