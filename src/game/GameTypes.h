#pragma once

// The data-set types that the game adds to the engine's. Their pools last through scene changes.

#include "engine/core/GScope.h"

/// Gives each type a new, empty pool in the scope, which must hold none of its objects.
void bopReset(GScope scope);

/// Makes the types known to the three scene roots.
void bopRegisterObjectSets();

/// Frees every pool, once the engine has removed the objects.
void bopDestroy();
