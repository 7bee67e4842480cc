#include "engine/services/collision/IPortalMan.h"

#include "engine/services/scene/GSceneMan.h"

#include <algorithm>

bool IPortalMan::setPortal(std::span<IPortal> portals) const
{
    if (portals.empty()) {
        gSceneMan.clearPortal();
        return false;
    }

    const auto roomOf = [](const IPortal& portal) { return std::string_view(portal.roomName); };
    std::ranges::sort(portals, {}, roomOf);
    while (!portals.empty()) {
        const std::string_view room = roomOf(portals.front());
        const size_t count = std::ranges::upper_bound(portals, room, {}, roomOf) - portals.begin();
        gSceneMan.setPortal(room, portals.first(count));
        portals = portals.subspan(count);
    }
    return true;
}

int32_t IPortalMan::getRoomID(std::string_view name) const
{
    return gSceneMan.getRoomID(name);
}
