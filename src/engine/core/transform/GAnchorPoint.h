#pragma once

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Vector.h"

enum class GAnchorLocation : int32_t { TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Top, Bottom, Center };

/// Pins the 2D transform of its object to one of nine points of the virtual screen.
struct GAnchorPoint : GRecord {
    static constexpr const char* m_cSetName = "AnchorPoint";
    static const GDataSetCallbacks m_callbacks;

    GAnchorLocation location = GAnchorLocation::TopLeft;  ///< "apntloc". With any other value the object is free.
    Vector2 screen{640, 480};                             ///< The size of the target that last drew the object.

    GAttributeIndex locationIndex;
};

inline GPools<GAnchorPoint, 9> g_anchorPts;

class GFn_AnchorPoint : public GFunctionSetOf<GAnchorPoint, GSetType::AnchorPoint, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    /// Writes the local position in every frame, so "2Dtx" and "2Dty" cannot move the object.
    void Update();
    /// Notes the size of the screen. In pass 1 it also marks the point.
    void Render(IRenderingList& list, int32_t pass);
};
