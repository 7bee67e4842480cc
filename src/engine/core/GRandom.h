#pragma once

// The engine's two random generators. All callers share them, and both start from the same state in every run.

#include <cstdint>

/// Stirs the integer generator. Nothing stirs the other.
void GUpdateRandomizer(uint32_t amount);

uint32_t GGetRandom32Bits();

/// From `low` to `high`, both included. Unless `high` is the greater, gives `low` without drawing.
uint32_t GGetRandom(uint32_t low, uint32_t high);

/// From `low` to `high`; rounding can give `high` itself.
float GGetRandomFloatFractionRanged(float low, float high);
