#pragma once

#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/TextureEncoder.h"
#include "tests/support/engine/TestScene.h"

/// A TestScene that draws, against black. The picture is 640 x 528, so a pixel is a unit of the virtual screen.
///
///     TestStage stage;
///     stage.LoadModels({{"crate", {{Mesh::Box({2, 2, 2}), "wood"}}}}, {EncodeTexture("wood", wood)});
///
///     Scene scene("World_Test");
///     TestStage::AddCamera(scene);
///     scene.Add("crate").At(0, 0, 0).With("Mesh", {{"mesh0", "crate"}});
///     stage.Load(scene);
///     EXPECT_TRUE(IsNearRgb(stage.Shoot().At(320, 264), ...));
///
/// The GUI too is drawn only for a camera. The main font is loaded, as "mainfont".
class TestStage : public TestScene {
public:
    TestStage();
    explicit TestStage(const ::disc::scene::Scene& scene);
    ~TestStage();

    /// Adds "camera". It looks from (0, 0, 32) at the origin, where ten pixels then make a unit.
    static ::disc::scene::Object& AddCamera(::disc::scene::Scene& scene);

    /// Loads a texture set and a geometry set of that name. Meshes find only what is loaded before their first update.
    void LoadModels(const std::vector<::disc::Model>& models, const std::vector<::disc::EncodedTexture>& textures,
                    const std::string& name = "models");

    /// Runs whole frames, as the application does.
    void Play(int frames = 1);
    /// The same, and gives the last one's picture.
    host::Picture Shoot(int frames = 1);
    /// Draws what has been submitted so far, without updating anything, and gives the picture.
    host::Picture ShootLists();

private:
    static void Draw();
};
