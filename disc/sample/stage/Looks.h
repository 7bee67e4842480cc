#pragma once

// What sets one song's stage apart from another's.

#include "disc/formats/geometry/Mesh.h"
#include "disc/sample/Catalogue.h"
#include "disc/sample/art/Canvas.h"

namespace disc::stage {

/// The painted wall around the stage. Its foot stands on the ground, and most cameras see only its lower half.
inline constexpr Rect kPanorama{0, 0, 1024, 320};

struct Look {
    Color floor, pattern;
    Color ground;  ///< The panorama fades into it.
    void (*drawPanorama)(Canvas&);
    void (*drawPattern)(Canvas&, Color);  ///< On the floor, in a circle of radius 100 about the origin.
    Mesh (*props)();
    Mesh (*traveller)();  ///< It is not lit.
};

const Look& LookOf(const catalogue::Song& song);

}  // namespace disc::stage
