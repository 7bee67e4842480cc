#pragma once

#include "disc/formats/ByteWriter.h"

#include <span>
#include <vector>

// Bytes changed at random in a scene script file mostly get it refused. These files are well formed, and so their
// objects, values and scripts reach the running engine.
namespace fuzz {

/// A "World_small" in which `choices` has picked the types, values, behaviours and actions, with a taste for the worst.
/// Empty when the writer refuses the outcome.
disc::Bytes InventScene(std::span<const uint8_t> choices);

/// Scenes that between them hold every type, custom block and keyword.
std::vector<disc::Bytes> SceneOfEachTypeAndKeyword();

}  // namespace fuzz
