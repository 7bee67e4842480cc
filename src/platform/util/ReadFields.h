#pragma once

// The compound fields that many of the disc's formats have.

#include "platform/util/ByteReader.h"
#include "platform/util/String.h"
#include "platform/util/math/Matrix4.h"

inline Vector3 ReadVector3(ByteReader& in)
{
    return {in.F32(), in.F32(), in.F32()};
}

inline Vector ReadVector(ByteReader& in)
{
    return {ReadVector3(in), in.F32()};
}

inline Matrix4 ReadMatrix(ByteReader& in)
{
    return {{ReadVector(in), ReadVector(in), ReadVector(in), ReadVector(in)}};
}

/// From a field as large as `name`, which has to hold the terminator too.
inline void ReadName(ByteReader& in, std::span<char> name)
{
    in.Require(String::Copy(name, in.FixedString(name.size())), "a name has no end");
}
