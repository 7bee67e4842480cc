#pragma once

// What the bodies of scripts and of sequences have in common.

#include "engine/core/EngineName.h"
#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ByteReader.h"

/// A letter in the first byte of a word.
inline char ReadTag(ByteReader& in)
{
    const auto tag = static_cast<char>(in.U8());
    in.Skip(3);
    return tag;
}

inline void ReadMemberName(ByteReader& in, char (&name)[kMemberNameLength + 1])
{
    const std::string_view text = in.PaddedString();
    in.Require(text.size() <= kMemberNameLength, "an attribute's name has more than eight characters");
    SetEngineName(name, text);
}

/// Sizes an empty array for the records that follow, and returns it to be filled.
template <class T>
HeapArray<T>& Allocate(ByteReader& in, HeapArray<T>& array, int32_t count)
{
    AllocateRecords(in, array, g_App->GetMainHeap(), count, kAlign16);
    return array;
}
