#pragma once

#include <cstdint>

class GObject;

/// A pointer to an object that reads as null once that object has been removed, whatever takes its slot later.
///
/// Whatever outlives a call holds objects this way: record fields, action parameters, sequence channels. So does a
/// caller that goes on after running a script:
///
///     const GObjectRef note = &object;
///     object.ExecuteBehavior("noteMs2");
///     if (!note)
///         return;
///
/// It is plain data, and may be used until the engine is destroyed.
class GObjectRef {
public:
    constexpr GObjectRef() = default;
    GObjectRef(GObject* object);

    GObject* Get() const { return m_object && IsCurrent() ? m_object : nullptr; }
    operator GObject*() const { return Get(); }
    GObject* operator->() const { return Get(); }

private:
    bool IsCurrent() const;

    GObject* m_object = nullptr;
    uint32_t m_serial = 0;
};
