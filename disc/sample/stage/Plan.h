#pragma once

// The stage behind the songs by name and measure: what its section makes and the songs' scenes rely on.
// The floor is at y = 0 with its middle at the origin, the audience is towards +z, and a dancer is about 75 tall.

#include "disc/sample/Catalogue.h"
#include "platform/util/math/Vector.h"

namespace disc::stage {

/// A texture set and a geometry set, both of which every song needs. A song's scenery is in a further pair of sets
/// that have the song's name.
constexpr const char* kCommonSets = "stage";

namespace model {

// Common. The bulbs are every other one around the floor, and glow.
constexpr const char* kFittings = "fittings";
inline constexpr std::array kBulbs{"bulbs0", "bulbs1"};

// Each song has its own.
constexpr const char* kFloor = "floor";
constexpr const char* kSurroundings = "surroundings";
constexpr const char* kTraveller = "traveller";  ///< Kites, a tram or a comet: it heads for +x behind the stage.

}  // namespace model

constexpr const char* kSparkTexture = "flare";
constexpr const char* kStarTexture = "sparkle";

constexpr float kFloorRadius = 150;
constexpr float kRiserHeight = 16;

/// Where each lane's sparks come from, in the order of palette::kLanes.
inline constexpr Vector3 kFountains[] = {{-100, 0, -84}, {100, 0, -84}, {-86, 0, 98}, {86, 0, 98}};

struct Dancer {
    const char* name;  ///< Of its model, its texture and its animation set.
    Vector3 place;
};

/// They stand in the gaps between one player's lanes. The first leads, from a riser.
inline constexpr Dancer kDancers[] = {{"pip", {0, kRiserHeight, -62}}, {"momo", {-88, 0, 20}}, {"bo", {88, 0, 20}}};

/// Animations are made for this tempo, in beats a minute: 16 frames a beat.
constexpr float kDanceTempo = 112.5f;

/// The animation that a dancer loops from an event on: the count-in or a section. Until then it waits.
inline std::string RoutineFor(catalogue::Event event)
{
    return "routine" + std::to_string(static_cast<int>(event));
}

}  // namespace disc::stage
