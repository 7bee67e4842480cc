#pragma once

#include "platform/util/math/Vector.h"

#include <array>
#include <cstdint>
#include <optional>

/// An opening through which one room looks into another. The way back takes a portal of its own.
struct IPortal {
    /// In place of a room's name: none.
    static constexpr const char* kNotSet = "NOTSET";

    /// By its indices, because its scene may be unloaded before the portal is.
    struct Room {
        int32_t scene;
        int32_t room;
    };

    std::array<Vector3, 4> corners;
    Vector plane;     ///< Faces into the room that owns the portal.
    Vector sides[4];  ///< Face away from the opening.
    char roomName[32];
    char targetName[32];

    std::optional<Room> target;  ///< Looked up when the portal is installed.
    bool checked;                ///< The present walk has been through it.
    bool closed;                 ///< No walk goes through it.
};
