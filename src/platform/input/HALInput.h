#pragma once

#include "platform/input/Buttons.h"

/// What a focus asks of the remotes directly, rather than through an update. A pad is 0 to 3.
class HALInput {
public:
    enum class ClampType { Circle, Cross };

    /// Switches the pointers off.
    static void Init();

    /// These two hold for all the remotes.
    static void EnableVibrations(bool on);
    static void SetClampType(ClampType type);

    static void SetSensorHeight(uint32_t pad, float height);

    static float GetAccelX(uint32_t pad, uint32_t sensor);
    static float GetAccelY(uint32_t pad, uint32_t sensor);
    static float GetAccelZ(uint32_t pad, uint32_t sensor);
    static float GetDistance(uint32_t pad);
};
