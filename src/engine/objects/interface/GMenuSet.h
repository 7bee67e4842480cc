#pragma once

#include "engine/core/GFunctionSet.h"

/// What the views of a menu's groups and items share.
template <class Record, GSetType Type>
class GMenuSet : public GFunctionSetOf<Record, Type, 2> {
public:
    using GFunctionSetOf<Record, Type, 2>::GFunctionSetOf;

protected:
    /// TakeChanged, without clearing the flag.
    bool HasChanged(GAttributeIndex index) const { return this->Attribute(index).flags & kAttributeChanged; }

    /// Runs one of the object's behaviours. False, and the view is unbound, if the script took the object or the set.
    bool Run(std::string_view behavior, GObject* other = nullptr)
    {
        const GObjectRef object = &this->Object();
        object->ExecuteBehavior(behavior, other);
        this->bindToDataSet(object, object ? object->GetDataSet(Type) : nullptr);
        return this->hasValidDataSet();
    }
};
