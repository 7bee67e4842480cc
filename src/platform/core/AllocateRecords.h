#pragma once

#include "platform/core/HeapArray.h"
#include "platform/util/ByteReader.h"

inline constexpr const char* kNoMemoryForFile = "the contents do not fit in memory";

/// Makes room for records that are about to be read, unless the reader has failed. Fails it when the heap is full.
template <class T>
bool AllocateRecords(ByteReader& in, HeapArray<T>& records, ZRMemory* heap, size_t count, uint32_t alignment = kAlign32)
{
    if (in.Ok() && count != 0)
        records = {heap, count, alignment};
    return in.Require(records.size() == count, kNoMemoryForFile);
}
