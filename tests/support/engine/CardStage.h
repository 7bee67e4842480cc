#pragma once

#include "engine/services/render/IRenderingList.h"
#include "tests/support/engine/TestStage.h"

/// A TestStage with a World scene to fill, which has the usual camera, and with flat models to fill it with.
///
/// The cards are 4 x 4 and face +z. "red", "green", "blue" and "white" are opaque, and so is "yellow", which has
/// another texture. "redGlass", "greenGlass" and "blueGlass" are half transparent.
class CardStage : public TestStage {
public:
    CardStage();

    /// Adds an unlit object with that model to the scene.
    ::disc::scene::Object& Card(const char* model, float x, float y, float z,
                                const ::disc::scene::Properties& mesh = {});

    /// Loads the scene, and gives the picture after that many frames.
    host::Picture Show(int frames = 1);

    /// Starts a frame of its own with the camera of the loaded scene, for the caller to fill and then to ShootLists.
    IRenderingList& StartList();

    /// What the usual camera shows at that point of the plane z = 0.
    static GXColor At(const host::Picture& picture, float x, float y);

    ::disc::scene::Scene scene{"World_Cards"};
    ::disc::scene::Object& camera = AddCamera(scene);

private:
    int m_cards = 0;
};
