#pragma once

#include "host/graphics/pipeline/DrawState.h"

#include <bitset>
#include <string>

namespace host {

/// The GLSL that carries out a recipe. Only what a stage reads is sampled or interpolated.
struct ShaderSource {
    std::string vertex;
    std::string fragment;
    std::bitset<kMaxMaps> maps;  ///< Those that it samples, each through a uniform "map0", "map1" and so on.
};

ShaderSource GenerateShaders(const Recipe& recipe);

}  // namespace host
