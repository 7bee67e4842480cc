#pragma once

#include "graphics/Color.h"
#include "platform/util/math/Vector.h"

#include <span>

struct WiiLightContext;

enum class LightType : int32_t { Unset = -1, Off = 0, Ambient = 1, Point = 2, Directional = 4, Spot = 8 };

/// How a light is meant to be evaluated. This console lights every vertex alike.
enum class LightFunc : int32_t { Vertex = 1, Pixel = 2 };

/// Its owner writes the fields, in world space, and then calls HALLightMgr::ApplyContextChanges.
struct Light {
    LightFunc function = LightFunc::Vertex;
    LightType type = LightType::Unset;
    bool on = true;
    Vector position = Vector::ZAXIS;
    Vector direction{-Vector3::ZAXIS, 0.0f};  ///< The way it shines.
    float range = 0.0f;                       ///< Kept for the owner: light does not fade with distance here.
    float cutOff = 0.0f;                      ///< A spot's half angle, in degrees.
    Color color = Color::White;
};

/// Lights that shine together. Its creator owns it, and it is valid from ZRLightMgr::CreateContext to DestroyContext.
struct LightContext {
    static constexpr size_t kMaxLights = 4;

    std::span<const Light> Lights() const { return {lights, lightCount}; }

    size_t lightCount = 0;
    Light lights[kMaxLights];
    WiiLightContext* console = nullptr;
};
