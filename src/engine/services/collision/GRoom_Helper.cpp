/*
 * Finds the rooms that a shape reaches and offers the view's data set to each. The two public
 * methods differ only in the search they ask of the collision manager. The room list is kept
 * between calls, but the rooms are entered anew on each call, even when no search was needed.
 */
#include "engine/services/collision/GRoom_Helper.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"

namespace {

/// The object's own entry for the set, so that each object that shares it is drawn.
GDataSet& EntryOf(const GFunctionSet& view)
{
    for (GDataSet& entry : view.Object().GetDataSets()) {
        if (&entry.Resolve() == &view.DataSet())
            return entry;
    }
    return view.DataSet();
}

}  // namespace

bool GRoom_Helper::AddToSceneRender_Sphere(const GFn_Transform& transform, const Vector3& centre, float radius,
                                           const GFunctionSet& view)
{
    if (BeginSearch(transform))
        m_count = IMidLayer::connectToCollisionMan().FindRooms_Sphere(centre, radius, m_rooms);
    return EnterRooms(view);
}

bool GRoom_Helper::AddToSceneRender_Box(const GFn_Transform& transform, const Vector3& min, const Vector3& max,
                                        const Matrix4& matrix, const GFunctionSet& view)
{
    if (BeginSearch(transform))
        m_count = IMidLayer::connectToCollisionMan().FindRooms_Box(min, max, matrix, m_rooms);
    return EnterRooms(view);
}

/// False while the last search still holds.
bool GRoom_Helper::BeginSearch(const GFn_Transform& transform)
{
    if (!transform)
        return true;
    // A set shared by two objects is searched again whenever the calls switch between them. For
    // one object only a newer transform time counts: a changed radius or box alone keeps the old
    // list.
    const bool forAnother = m_searchedFor && m_searchedFor != &transform.Object();
    if (!forAnother && !(transform.GetTimeLastChanged() > m_searchTime))
        return false;
    // Recorded before the search runs, so a caller that gets true must search.
    m_searchTime = transform.GetTimeLastChanged();
    m_searchedFor = &transform.Object();
    return true;
}

bool GRoom_Helper::EnterRooms(const GFunctionSet& view) const
{
    bool entered = false;
    // The |= does not short-circuit, so one success does not keep later rooms from being tried.
    for (const int32_t room : std::span(m_rooms).first(m_count))
        entered |= IMidLayer::connectToCollisionMan().AddDataSetToRoom(room, view.Object(), EntryOf(view));
    return entered;
}
