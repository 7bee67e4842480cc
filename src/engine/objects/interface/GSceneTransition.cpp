/*
 * Lays flat rectangles in one colour over the virtual screen, first for the fade and then for the
 * wipe. Register binds the values as attributes that are not saved, and Render reads them afresh
 * on each call, so whoever moves the attributes moves the picture. Both effects may draw in the
 * same call.
 */
#include "engine/objects/interface/GSceneTransition.h"

#include "engine/objects/interface/GSurface.h"
#include "engine/services/render/IRenderingList.h"

namespace {

constexpr int32_t kDrawPriority = 970;

void GSceneTransition_Register(GObject& object, GDataSet& set)
{
    GFn_SceneTransition(object, set).Register();
}

bool GSceneTransition_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    GFn_SceneTransition(object, set).Render(list);
    return true;
}

}  // namespace

const GDataSetCallbacks GSceneTransition::m_callbacks = {
    .Register = GSceneTransition_Register,
    .Render = GSceneTransition_Render,
    .GetPriority = GFn_SceneTransition::GetPriority,
};

void GFn_SceneTransition::Register()
{
    GSceneTransition& transition = Data();
    Bind("stcolor", transition.color, kAttributeNotSaved);
    Bind("stfade", transition.fade, kAttributeNotSaved);
    Bind("stWipeT", transition.wipeType, kAttributeNotSaved);
    Bind("stWipe", transition.wipe, kAttributeNotSaved);
}

void GFn_SceneTransition::Render(IRenderingList& list) const
{
    // One list draws it. Laid twice over the same picture, a fade of 0.5 would hide as much as one
    // of 0.75.
    if (!list.IsFirstList())
        return;

    const GSceneTransition& transition = Data();
    const Vector2 screen = IRenderTarget::GetVirtualScreenCoords();
    // The edges are fractions of the screen.
    const auto cover = [&](float left, float top, float right, float bottom, float opacity = 1.0f) {
        const IRect area{{left * screen.x, top * screen.y}, {right * screen.x, bottom * screen.y}};
        list.AddRenderingObject_2D("SceneT", area, IRect{}, WithOpacity(transition.color, opacity),
                                   {.priority = kDrawPriority});
    };

    if (transition.fade > 0.0f)
        cover(0, 0, 1, 1, transition.fade);

    const float wipe = transition.wipe;
    // Written this way round, the test also turns away a NaN.
    if (!(wipe > 0.0f))
        return;
    switch (transition.wipeType) {
    // Each band takes half of the value: at 0.5 they cover 0 to 0.25 and 0.75 to 1 of the height,
    // and at 1 they meet in the middle.
    case GWipe::TopAndBottom:
        cover(0, 0, 1, 0.5f * wipe);
        return cover(0, 1 - 0.5f * wipe, 1, 1);
    case GWipe::Left:
        return cover(0, 0, wipe, 1);
    case GWipe::Right:
        return cover(1 - wipe, 0, 1, 1);
    case GWipe::Top:
        return cover(0, 0, 1, wipe);
    case GWipe::Bottom:
        return cover(0, 1 - wipe, 1, 1);
    }
}
