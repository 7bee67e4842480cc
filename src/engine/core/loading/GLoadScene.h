#pragma once

// Scene script files, "Scripts/NAME.blo": all the objects, sequences and scripts that a scope gets from one scene.

#include "engine/core/GScope.h"

#include <string>
#include <string_view>

/// Loads the file into an empty scope, updates its objects once at time zero and runs their "onLoad".
///
/// A file that is missing or damaged is reported, and leaves the scope empty. Either way the root takes the name.
bool GLoadScene(GScope scope, std::string_view name);

/// Whether each scope is to change its scene when the next frame begins.
extern PerScope<bool> g_bLoadScripts;

/// Asks for the scope's scene to be replaced when the next frame begins. The last request for a scope wins; one whose
/// name has more than 63 characters is ignored.
void GLoadScene_WaitForUpdate(GScope scope, std::string_view name);

/// The name of the file that holds the objects of a scene of the scene table.
std::string GWorldScriptOf(std::string_view scene);

/// Silences the present scene now, and asks for that one as the World's next. A name that is too long does neither,
/// and is reported once.
void GChangeScene(std::string_view scene);

/// Carries out those requests, in scope order. No script or object may be running.
void GLoadPendingScenes();
