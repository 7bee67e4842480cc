/*
 * Does quaternion arithmetic through the host's QUAT routines, moving values across with bit_cast,
 * which requires Quaternion and Quat to have the same size.
 */
#include "platform/util/math/Quaternion.h"

#include "platform/util/math/HostMatrix.h"

using std::bit_cast;

Quaternion Quaternion::FromAxisAngle(const Vector3& axis, float radians)
{
    return bit_cast<Quaternion>(C_QUATRotAxisRad({axis.x, axis.y, axis.z}, radians));
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    return bit_cast<Quaternion>(C_QUATSlerp(bit_cast<Quat>(from), bit_cast<Quat>(to), t));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return bit_cast<Quaternion>(PSQUATMultiply(bit_cast<Quat>(a), bit_cast<Quat>(b)));
}

Matrix4 Quaternion::ToMatrix() const
{
    HostMatrix rotation = HostMatrix::From(Matrix4::MIDENTITY);
    PSMTXQuat(rotation.m, bit_cast<Quat>(*this));
    // PSMTXQuat makes a rotation for column vectors, and the transpose turns it into one for row
    // vectors.
    return rotation.ToMatrix4().Transposed();
}
