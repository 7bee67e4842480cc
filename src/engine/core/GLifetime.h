#pragma once

// What becomes of a pointer when the thing that it points at is removed or moved.
//
//   An object never moves. When it is removed every GObjectRef to it reads as null, and that includes attributes of
//   object type, the parameters of actions, timelines and sequences. Its children lose their parent and its attached
//   objects their "objPrnt". Its interpolations stop, and it is no longer the exception to a pause.
//
//   A record moves when its pool grows, which any script or spawn may cause. Data sets, views, attributes and
//   interpolations follow it; a plain reference or pointer does not. When it is freed, the objects that share it lose
//   the set and its attributes, and interpolations of its fields stop.
//
//   An attribute moves when its object gains more of them. Interpolations follow it. Anything else keeps a GObjectRef
//   and the attribute's name or index.
//
//   Scripts and sequences go only with their scope. The scope's root unbinds the other scopes' behaviours and
//   attributes from them, and its managers stop the timelines and players that run them.
//
// A system that has to act on one of these events, rather than find a null reference later, adds its call to the
// matching function in GLifetime.cpp.

#include <cstddef>
#include <cstdint>

class GObject;
class GSceneRoot;

/// A span of addresses. The memory may be gone already, so they are kept as numbers.
struct GMemoryRange {
    static GMemoryRange Of(const void* block, size_t bytes) { return {reinterpret_cast<uintptr_t>(block), bytes}; }

    bool Contains(const void* pointer) const { return reinterpret_cast<uintptr_t>(pointer) - begin < size; }

    uintptr_t begin = 0;
    size_t size = 0;
};

/// A block of memory that has moved. The default one moves nothing.
struct GRelocation {
    bool Moved() const { return from.size != 0 && from.begin != reinterpret_cast<uintptr_t>(to); }

    /// Makes a pointer into the old block point at the same byte of the new one. Others are left alone.
    template <class T>
    void Apply(T*& pointer) const
    {
        if (from.Contains(pointer)) {
            void* moved = static_cast<std::byte*>(to) + (reinterpret_cast<uintptr_t>(pointer) - from.begin);
            pointer = static_cast<T*>(moved);
        }
    }

    GMemoryRange from;
    void* to = nullptr;
};

/// The addresses that a CFixedList's array covers.
template <class List>
GMemoryRange GStorageOf(const List& list)
{
    const auto nodes = static_cast<size_t>(list.GetMaxCount());
    return nodes > 0 ? GMemoryRange::Of(list.GetAt(0), nodes * sizeof(typename List::SNode)) : GMemoryRange{};
}

/// Calls `grow`, which may enlarge the CFixedList, and tells how its array moved.
template <class List, class Grow>
GRelocation GTrackMove(List& list, Grow grow)
{
    const GMemoryRange before = GStorageOf(list);
    grow();
    return {before, list.GetMaxCount() > 0 ? list.GetAt(0) : nullptr};
}

/// Stops the interpolations that `root` runs on the object and the sounds that follow it, and the timelines forget it.
void GStopActingOn(const GSceneRoot& root, GObject& object);

/// The object is about to leave its root. It is still whole.
void GOnObjectRemoved(GObject& object);

/// A pool's records, or an object's attributes, have moved.
void GOnStorageMoved(const GRelocation& move);

/// A record, or an object's attributes, are about to be freed.
void GOnStorageFreed(GMemoryRange range);
