/*
 * Render and Update work together through the stored screen size. Render notes the size of the
 * virtual screen, and a later Update multiplies it by the chosen anchor's fractions to get the
 * object's local position. A new screen size therefore moves the object only at the update after a
 * render, and until the first render the default size serves.
 */
#include "engine/core/transform/GAnchorPoint.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/services/render/IRenderingList.h"

#include <iterator>

namespace {

/// For each GAnchorLocation, as fractions of the screen.
constexpr Vector2 kAnchors[] = {
    {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f},
};

constexpr int32_t kMarkerPass = 1;
constexpr int32_t kMarkerPriority = 2;
constexpr Vector2 kMarkerReach{2.0f, 2.0f};
constexpr Vector2 kMarkerSize{4.0f, 4.0f};

void GAnchorPoint_Register(GObject& object, GDataSet& set)
{
    GFn_AnchorPoint(object, set).Register();
}

void GAnchorPoint_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_AnchorPoint(object, set).Update();
}

bool GAnchorPoint_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t pass, bool)
{
    GFn_AnchorPoint(object, set).Render(list, pass);
    return true;
}

int32_t GAnchorPoint_GetPriority()
{
    return GFn_AnchorPoint::GetPriority();
}

}  // namespace

const GDataSetCallbacks GAnchorPoint::m_callbacks = {
    .Register = GAnchorPoint_Register,
    .Update = GAnchorPoint_Update,
    .Render = GAnchorPoint_Render,
    .GetPriority = GAnchorPoint_GetPriority,
};

void GFn_AnchorPoint::Register()
{
    Data().locationIndex = Bind("apntloc", Data().location);
}

void GFn_AnchorPoint::Update()
{
    const GAnchorPoint& anchor = Data();
    // The result is not needed, because the position is written whether or not the location has
    // changed.
    TakeChanged(anchor.locationIndex);

    // A negative location turns into a huge unsigned value, so the single comparison below rejects
    // it along with those past the table. On a 640 by 480 screen, Center gives (320, 240).
    const auto location = static_cast<size_t>(anchor.location);
    if (GFn_2DTransform transform{Object()}; transform && location < std::size(kAnchors))
        transform.SetPos({anchor.screen.x * kAnchors[location].x, anchor.screen.y * kAnchors[location].y});
}

void GFn_AnchorPoint::Render(IRenderingList& list, int32_t pass)
{
    // Stored ahead of the test, so the size is noted in any pass and list, even when no marker is
    // drawn.
    Data().screen = IRenderTarget::GetVirtualScreenCoords();

    if (const GFn_2DTransform transform{Object()}; transform && list.IsFirstList() && pass == kMarkerPass) {
        // Its far corner is measured from the near one, which rounds differently from adding the reach to the point.
        const Vector2 corner = transform.GetPos() - kMarkerReach;
        // For a point at (320, 240) the marker runs from (318, 238) to (322, 242).
        const IRect marker{corner, corner + kMarkerSize};
        list.AddRenderingObject_2D("AnchorPt", marker, {}, Color::Blue, {.priority = kMarkerPriority});
    }
}
