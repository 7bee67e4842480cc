// The scene manager's rooms: their names, their portals, and how they are drawn through those.

#include "engine/objects/interface/GSceneMod.h"
#include "engine/services/render/IRenderingList.h"
#include "engine/services/scene/GSceneMan.h"

#include <algorithm>

namespace {

/// It is always drawn, and sees all the others.
constexpr int32_t kOutside = 0;
constexpr int32_t kScenePass = 0;

// Judged by the renderers, of which Acquire makes one for each room, so a slot without a scene has
// no rooms here.
bool HasRoom(const GSceneStorage& slot, int32_t room)
{
    return room >= 0 && room < std::ssize(slot.roomRenderers);
}

void DrawSets(IRenderingList& list, const SRoomRenderer& room, std::span<const GFrustum> frustums)
{
    for (const auto& [object, set] : room.sets) {
        for (const GFrustum& frustum : frustums) {
            // Rendering stops at the first frustum that accepts the set: if the second of three
            // does, the third is not tried. The flag also holds across calls, so a room that is
            // rendered twice for one camera draws such a set once. addRenderSetToRoom clears it
            // again.
            if (!set->drawn)
                set->drawn = set->callbacks->Render(*object, *set, list, frustum, kScenePass, true);
        }
    }
}

void DrawPlacement(GRenderMan& renderMan, Geo& geo, const SPlacement& placement)
{
    SGeoExtras extras;
    // Without a modifier the extras keep their defaults, and the texture does not scroll.
    if (const GFn_SceneMod modifier{placement.modifier.Get()})
        extras.scroll = {modifier.Data().uvX, modifier.Data().uvY};
    renderMan.AddRenderableItem(geo, &placement.matrix, placement.style, extras);
}

void renderRoom(IRenderingList& list, const GSceneStorage& slot, int32_t room, std::span<const GFrustum> frustums)
{
    // A room that no portal showed has no frustums, and ends here.
    if (!HasRoom(slot, room) || frustums.empty())
        return;
    DrawSets(list, slot.roomRenderers[room], frustums);

    for (const SPlacement& placement : slot.info.rooms[room].placements) {
        const auto sees = [&box = placement.bounds](const GFrustum& frustum) {
            return frustum.aabbInFrustum(box.GetMin(), box.GetMax());
        };
        // One frustum that sees the box is enough, and the geometry is added once however many do.
        // Its set may be missing, in which case there is nothing to draw.
        if (Geo* geo = slot.GetGeo(placement); geo && std::ranges::any_of(frustums, sees))
            DrawPlacement(list.GetMainRenderMan(), *geo, placement);
    }
}

}  // namespace

SRoomInfo* GSceneMan::getRoomInfo(int32_t room, int32_t scene)
{
    const GSceneStorage* slot = getLoadedScene(scene);
    return slot && HasRoom(*slot, room) ? &slot->info.rooms[room] : nullptr;
}

SRoomInfo* GSceneMan::getRoomInfo(std::string_view name, int32_t scene)
{
    const GSceneStorage* slot = scene < 0 ? m_active : getLoadedScene(scene);
    // A scene in the name overrides the argument: "FE.HALL" looks for room "HALL" of scene "FE",
    // whatever `scene` says. If that scene is not loaded the result is null, with no fallback to
    // the active one.
    if (const size_t dot = name.find('.'); dot != name.npos) {
        slot = getLoadedScene(findScene(name.substr(0, dot)));
        name.remove_prefix(dot + 1);
    }
    if (!slot)
        return nullptr;

    for (SRoomInfo& room : slot->info.rooms) {
        if (name == room.name.data())
            return &room;
    }
    return nullptr;
}

int32_t GSceneMan::getRoomID(std::string_view name, int32_t scene)
{
    const SRoomInfo* room = getRoomInfo(name, scene);
    return room ? room->index : -1;
}

bool GSceneMan::setPortal(std::string_view roomName, std::span<IPortal> portals, int32_t scene)
{
    SRoomInfo* room = roomName == IPortal::kNotSet ? nullptr : getRoomInfo(roomName, scene);
    if (!room)
        return false;

    room->portals = portals;
    for (IPortal& portal : portals) {
        // Emptied first, so a portal whose target is unset or not loaded leads nowhere, and
        // buildFrustums passes over it until setPortal finds the target.
        portal.target.reset();
        if (std::string_view(portal.targetName) == IPortal::kNotSet)
            continue;
        if (const SRoomInfo* target = getRoomInfo(portal.targetName, scene))
            portal.target = {target->sceneIndex, target->index};
        portal.checked = portal.closed = false;
    }
    return true;
}

void GSceneMan::clearPortal()
{
    if (!m_active)
        return;
    for (SRoomInfo& room : m_active->info.rooms)
        room.portals = {};
}

void GSceneMan::forgetPortals(std::span<const IPortal> portals)
{
    const auto range = GMemoryRange::Of(portals.data(), portals.size_bytes());
    // Goes through each slot, not just the active one, since a room keeps its portals when another
    // scene becomes active.
    for (GSceneStorage& slot : m_slots) {
        for (SRoomInfo& room : slot.info.rooms) {
            if (range.Contains(room.portals.data()))
                room.portals = {};
        }
    }
}

// A portal may lead into a scene that was active once. Its lists would still hold the sets of that time, which the walk
// would draw again, also after their objects have gone: so no scene keeps its lists.
void GSceneMan::resetSetsForRender()
{
    for (GSceneStorage& slot : m_slots) {
        for (SRoomRenderer& room : slot.roomRenderers)
            room.sets.Clear();
    }
}

bool GSceneMan::addRenderSetToRoom(int32_t room, GObject& object, GDataSet& set)
{
    set.drawn = false;
    return m_active && HasRoom(*m_active, room) && m_active->roomRenderers[room].sets.Append({&object, &set});
}

void GSceneMan::renderWithPortal(IRenderingList& list, int32_t room, const GFrustum& frustum)
{
    if (!m_active)
        return;
    const std::span whole(&frustum, 1);
    // From outside everything counts as visible, so the rooms are tested against the whole frustum
    // and the portals are not walked.
    if (room <= kOutside) {
        for (const SRoomInfo& each : m_active->info.rooms)
            renderRoom(list, *m_active, each.index, whole);
        return;
    }

    // Must come before the walk, which appends to the frustum lists and skips portals that are
    // marked as checked.
    resetPortalCheckedFlag();
    renderRoom(list, *m_active, room, whole);
    buildFrustums(*m_active, room, list.GetViewMatrix(), frustum, room);

    for (const GSceneStorage& slot : m_slots) {
        if (&slot == m_active)
            renderRoom(list, slot, kOutside, whole);
        // Room 0 is left out, as it is drawn whole above, and only for the active scene. The other
        // slots are visited because portals may lead into their rooms.
        for (int32_t each = kOutside + 1; HasRoom(slot, each); ++each) {
            const SRoomRenderer& renderer = slot.roomRenderers[each];
            renderRoom(list, slot, each, std::span(renderer.frustums).first(renderer.frustumCount));
        }
    }
}

void GSceneMan::resetPortalCheckedFlag()
{
    for (GSceneStorage& slot : m_slots) {
        for (SRoomRenderer& room : slot.roomRenderers)
            room.frustumCount = 0;
        for (SRoomInfo& room : slot.info.rooms) {
            for (IPortal& portal : room.portals)
                portal.checked = false;
        }
    }
}

void GSceneMan::buildFrustums(GSceneStorage& slot, int32_t room, const Matrix4& camera, const GFrustum& frustum,
                              int32_t fromRoom)
{
    // The walk does not go on from room 0, so portals that lie there are not followed.
    if (room == kOutside || !HasRoom(slot, room))
        return;

    for (IPortal& portal : slot.info.rooms[room].portals) {
        // Going straight back is refused by `fromRoom`, longer loops by `checked`. With portals 1
        // to 2, 2 to 3 and 3 to 1, the walk from room 1 reaches 2, 3 and 1 again, where the portal
        // to 2 is already checked and ends it.
        if (!portal.target || portal.checked || portal.closed || portal.target->room == fromRoom)
            continue;
        GSceneStorage* beyond = getLoadedScene(portal.target->scene);
        if (!beyond || !HasRoom(*beyond, portal.target->room)) {
            // The target cannot be drawn now, so it is not looked up again during this walk.
            portal.checked = true;
            continue;
        }

        SRoomRenderer& renderer = beyond->roomRenderers[portal.target->room];
        if (renderer.frustumCount == std::ssize(renderer.frustums))
            continue;
        // Written straight into the first free place of the target room. If the test fails the
        // count stays, and the place is used again.
        GFrustum& narrowed = renderer.frustums[renderer.frustumCount];
        if (frustum.quadInFrustum(portal.corners, portal.plane, camera, &narrowed)) {
            portal.checked = true;
            // Counted before going deeper: the call below reads `narrowed` by reference, and a
            // path that returns to this room must write to the next place instead.
            ++renderer.frustumCount;
            buildFrustums(*beyond, portal.target->room, camera, narrowed, room);
        }
    }
}
