#pragma once

// The console's matrix library. Matrices are stored row by row and act on column vectors, so a * b applies b first.
// A result may be stored over an argument.

#include "host/mtx/Vec.h"

/// An affine transform: a fourth row of (0, 0, 0, 1) is implied.
using Mtx = float[3][4];
using Mtx44 = float[4][4];

struct Quat {
    float x, y, z, w;
};

void PSMTXIdentity(Mtx m);
void PSMTXTrans(Mtx m, float x, float y, float z);
void PSMTXScale(Mtx m, float x, float y, float z);
void PSMTXConcat(const Mtx a, const Mtx b, Mtx product);

/// The matrix that carries normals; it has no translation. False, with nothing written, if `m` is singular.
bool PSMTXInvXpose(const Mtx m, Mtx result);

void PSMTX44Concat(const Mtx44 a, const Mtx44 b, Mtx44 product);

/// False, with nothing written, if `m` is singular.
bool PSMTX44Inverse(const Mtx44 m, Mtx44 inverse);

/// A view matrix that looks along -Z. It stays finite when `up` is parallel to the line of sight.
void C_MTXLookAt(Mtx m, const Vec& eye, const Vec& up, const Vec& target);

/// The projections take the near plane to a depth of -1 and the far plane to 0. `fovY` is in degrees.
void C_MTXPerspective(Mtx44 m, float fovY, float aspect, float nearZ, float farZ);
void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ);

/// Projections onto a texture: they give (s, t, q), where s / q and t / q run from -1 to 1 across the window before
/// they are scaled and moved. A window without width or height maps everything to its middle.
void C_MTXLightOrtho(Mtx m, float top, float bottom, float left, float right, float scaleS, float scaleT, float moveS,
                     float moveT);
void C_MTXLightFrustum(Mtx m, float top, float bottom, float left, float right, float nearZ, float scaleS, float scaleT,
                       float moveS, float moveT);

/// The rotation of a quaternion of any length; the identity for length 0.
void PSMTXQuat(Mtx m, const Quat& q);
Quat PSQUATMultiply(const Quat& a, const Quat& b);
Quat C_QUATRotAxisRad(const Vec& axis, float radians);

/// Along the shorter arc, and in a straight line when the two are nearly equal.
Quat C_QUATSlerp(const Quat& from, const Quat& to, float t);
