#pragma once

#include "graphics/render/Light.h"
#include "platform/util/math/Matrix4.h"

class Material;

/// Sets up the lighting channels and loads the lights, for a material under `lights`, which may be null.
/// A specular pass may take the second channel, and marks the lights' plan accordingly: set the colour stages
/// afterwards.
void SetLightParams(const Material& material, LightContext* lights, const Matrix4& view);

/// One channel that passes the vertex colour on.
void SetUnlitChannels();

/// Loads the point lights as highlights that shine at `target`, a point in the world.
void AimPointLights(const LightContext& lights, const Vector3& target, const Matrix4& view);
