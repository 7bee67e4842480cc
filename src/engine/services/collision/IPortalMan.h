#pragma once

#include "engine/services/collision/IPortal.h"

#include <span>
#include <string_view>

/// How a collision mesh hands its portals to the active scene.
class IPortalMan {
public:
    /// Sorts the portals by their rooms and gives each room that exists its own. They are not copied: see
    /// GSceneMan::forgetPortals. Without any, it takes the portals from every room and answers false.
    bool setPortal(std::span<IPortal> portals) const;

    /// The index of a room of the active scene, or -1.
    int32_t getRoomID(std::string_view name) const;
};
