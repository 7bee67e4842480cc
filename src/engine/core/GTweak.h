#pragma once

// The engine as a whole: its three scopes, and how it is started, reset and stopped.

#include "engine/core/GScope.h"

#include <cstdint>

class GObject;
class GSceneRoot;

/// The scene roots. Null before GRegisterDataSets and after GDestroy.
inline PerScope<GSceneRoot*> g_scopes;
inline GSceneRoot*& g_pGlobalRoot = g_scopes.items[0];
inline GSceneRoot*& g_pWorldRoot = g_scopes.items[1];
inline GSceneRoot*& g_pSpawnableRoot = g_scopes.items[2];

/// The texture set that keeps textures loaded from files of their own, and those that cameras render into.
inline constexpr const char* kSingleFilesTextureSet = "SingleFiles";

inline bool g_bPaused = false;

/// The one object that goes on running during a pause. Cleared when that object is removed.
inline GObject* g_pPaused_Exception = nullptr;

/// Starts the engine, after the platform's services: the roots, the engine's types and their pools, the managers and
/// the actions. The first `spawnSlots` slots of the Spawnable root get their lists now, so that spawning need not
/// allocate.
void GRegisterDataSets(int32_t spawnSlots);

/// Empties a scope and frees its pools. GResetCreate has to follow before the scope is used again.
void GResetDelete(GScope scope);

/// Gives an emptied scope new pools and a new root object.
void GResetCreate(GScope scope);

/// Both halves at once.
void GReset(GScope scope);

/// Stops the engine and frees all that it holds. Every "onUnld" runs first, while all three scopes are still whole.
void GDestroy();
