#pragma once

#include "platform/util/math/Matrix4.h"

class Material;
struct WiiLightContext;
struct WiiRenderContext;

/// Programs the colour stages and the texture coordinates with the recipes of a material's passes, and loads the
/// passes' own textures. The first texture is left to the draw.
void SetTevStages(const Material& material, const WiiRenderContext& context, const WiiLightContext& lights);

/// Loads the texture matrices that environment and projected passes need for one object.
void LoadPassMatrices(const Material& material, const Matrix4& localToWorld, const Matrix4& localToView);
