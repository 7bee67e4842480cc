#pragma once

#include "disc/formats/StaticSceneWriter.h"
#include "tests/support/engine/TestScene.h"

/// A TestScene whose disc has a scene table, and which has loaded its first scenes as the application does.
class TestWorld : public TestScene {
public:
    /// The second of `scenes` is the start scene. One that is not among `scripts` has no objects.
    TestWorld(const std::vector<::disc::StaticScene>& scenes, const std::vector<::disc::scene::Scene>& scripts = {},
              host::Settings settings = {});

    /// Goes to another scene, which takes a frame.
    void Change(std::string_view scene);
};

/// Puts on a disc the scene table, the scenes, their scripts, and the common texts.
void WriteWorld(const disc::DiscFolder& disc, const std::vector<disc::StaticScene>& scenes,
                const std::vector<disc::scene::Scene>& scripts);

/// Puts on a disc a texture set and a geometry set of that name. Each holds one asset of that name too.
void WriteAssetSets(const disc::DiscFolder& disc, const std::string& name);
