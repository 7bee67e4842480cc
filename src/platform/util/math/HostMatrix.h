#pragma once

#include "host/mtx/Mtx.h"
#include "platform/util/math/Matrix4.h"

#include <bit>

/// A Matrix4's sixteen floats as the array that the matrix and graphics libraries take.
/// Its first three rows also serve where they want a 3 x 4 matrix.
struct HostMatrix {
    Mtx44 m;

    static HostMatrix From(const Matrix4& matrix) { return std::bit_cast<HostMatrix>(matrix); }
    Matrix4 ToMatrix4() const { return std::bit_cast<Matrix4>(*this); }
};
