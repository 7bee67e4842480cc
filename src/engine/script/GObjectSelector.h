#pragma once

#include "engine/core/GObjectRef.h"

/// How a script or a sequence names an object: not at all, by its role in the run, or outright.
class GObjectSelector {
public:
    /// A script may give the first three as plain numbers.
    enum class Kind { None = 0, My = 1, Other = 2, Named };

    GObjectSelector() = default;
    GObjectSelector(Kind role) : m_kind(role) {}

    /// Null selects nothing.
    GObjectSelector(GObject* object) : m_kind(object ? Kind::Named : Kind::None), m_object(object) {}

    Kind GetKind() const { return m_kind; }

    /// The object in a run with these two roles. Null also when a named object has since been removed.
    GObject* Resolve(GObject* my, GObject* other) const
    {
        return m_kind == Kind::My ? my : m_kind == Kind::Other ? other : m_object.Get();
    }

private:
    Kind m_kind = Kind::None;
    GObjectRef m_object;
};
