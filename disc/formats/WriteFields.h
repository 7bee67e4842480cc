#pragma once

// The compound fields that many of the disc's formats have, as platform/util/ReadFields.h reads them.

#include "disc/formats/ByteWriter.h"
#include "platform/util/math/Matrix4.h"

namespace disc {

inline ByteWriter& WriteVector3(ByteWriter& out, const Vector3& v)
{
    return out.F32(v.x).F32(v.y).F32(v.z);
}

inline ByteWriter& WriteVector(ByteWriter& out, const Vector& v)
{
    return WriteVector3(out, v).F32(v.w);
}

inline ByteWriter& WriteMatrix(ByteWriter& out, const Matrix4& matrix)
{
    for (const Vector& row : matrix.rows)
        WriteVector(out, row);
    return out;
}

}  // namespace disc
