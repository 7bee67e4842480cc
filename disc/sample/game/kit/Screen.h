#pragma once

#include "disc/formats/StaticSceneWriter.h"
#include "disc/sample/game/kit/Widget.h"

namespace disc::game {

/// A wide television stretches the picture, and no script can tell. So every scene is made for both shapes, and an
/// option chooses between them.
enum class Shape { Standard, Wide };

/// What lies in front of what. Within a layer, later widgets cover earlier ones.
enum class Depth { Backdrop = 0, Content = 100, Notes = 300, Display = 320, Overlay = 600, Veil = 900 };

/// One scene of the game while it is being described.
class Screen {
public:
    Screen(std::string_view name, Shape shape, const Scene& global, Assets& assets);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// What the scene table calls that shape of a scene.
    static std::string NameFor(std::string_view name, Shape shape);

    /// A child of the scene to put widgets in. Layers are updated in the order they are added.
    Widget Layer(std::string_view name, Depth depth);

    /// Every scene comes out of the dark. This goes back into it, and then runs the code.
    Statement FadeOutThen(Code code) const;

    /// The width of a layout that reaches both edges of the picture.
    double FullWidth() const;

    /// From the layout to the engine's 2D layer: its units to one of ours, a point, and an object's offset matrix.
    Point Stretch() const;
    Point ToEngine(Point point) const;
    std::array<float, 9> StretchMatrix() const;

    std::string UniqueName(std::string_view stem);

    const Shape shape;
    Assets& assets;
    StaticScene statics;
    Scene scene;

private:
    int m_names = 0;
};

}  // namespace disc::game
