/*
 * Moves a point about the screen by the mouse readings and writes it into the owner's 2D
 * transform. The update callback does this when its flag is false, while menu items reach the same
 * records through FindActive to test what lies under the pointer.
 */
#include "engine/objects/interface/GCursor.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/input/IInputMan.h"

#include <algorithm>

namespace {

void GCursor_Register(GObject& object, GDataSet& set)
{
    GFn_Cursor(object, set).Register();
}

void GCursor_Update(GObject& object, GDataSet& set, float, SEngineTime, bool flag)
{
    if (!flag)
        GFn_Cursor(object, set).Update();
}

const GCursor* FindActiveIn(const GSceneRoot& root)
{
    for (const GCursor& cursor : g_cursors[root.GetScope()]) {
        if (cursor.owner->IsActive())
            return &cursor;
    }
    return nullptr;
}

}  // namespace

const GDataSetCallbacks GCursor::m_callbacks = {
    .Register = GCursor_Register,
    .Update = GCursor_Update,
    .GetPriority = GFn_Cursor::GetPriority,
};

const GCursor* GCursor::FindActive(GSceneRoot& root)
{
    const GCursor* cursor = FindActiveIn(root);
    // A cursor found in `root` itself wins: the siblings are searched only while nothing has been
    // found, in their own order.
    for (const GSceneRoot* sibling : root.GetSiblings()) {
        if (!cursor)
            cursor = FindActiveIn(*sibling);
    }
    return cursor;
}

void GFn_Cursor::Register()
{
    Bind("cursens", Data().sensitivity);
}

void GFn_Cursor::Update()
{
    GFn_2DTransform transform(Object());
    if (!transform)
        return;

    const IInputMan& input = IMidLayer::connectToInputMan();
    GCursor& cursor = Data();
    const auto move = [&cursor](float& position, int32_t reading, int32_t bound) {
        // With a sensitivity of 1.5, a reading of 8 takes 50 to 62. What goes past an edge is
        // dropped, so the way back from it starts at once.
        position += static_cast<float>(reading) * cursor.sensitivity;
        position = std::clamp(position, 0.0f, static_cast<float>(bound));
    };
    int32_t width;
    int32_t height;
    input.GetScreenBounds(width, height);
    move(cursor.position.x, input.GetMouseX(GCursor::kPad), width);
    move(cursor.position.y, input.GetMouseY(GCursor::kPad), height);
    transform.SetPos(cursor.position);
}
