#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GObject.h"

/// The base of the views through which code works on an object's data sets.
///
/// A view reaches its record through the set, so it stays good when the pool moves. It is cheap, is made where it is
/// used, and must not outlive its object. Only hasValidDataSet may be called on a view that found no set.
class GFunctionSet {
public:
    /// Binds to `set`, or to the set that it shares. A null set leaves the view unbound.
    void bindToDataSet(GObject* object, GDataSet* set)
    {
        m_object = object;
        m_set = set ? &set->Resolve() : nullptr;
    }

    bool hasValidDataSet() const { return m_set != nullptr; }
    explicit operator bool() const { return hasValidDataSet(); }

    /// The object that the view was made on. When the set is shared this need not be the record's owner.
    GObject& Object() const { return *m_object; }
    GDataSet& DataSet() const { return *m_set; }

protected:
    /// Registers an attribute that lives in a field of the record; GVariant::Field lists the types. If the object
    /// already has its own attribute of that name, that one stays and gets the flags, and its index is returned.
    template <class Field>
    GAttributeIndex Bind(std::string_view name, Field& field, uint32_t flags = 0) const
    {
        return BindValue(name, GVariant::Field(field), flags);
    }

    /// The object's attribute for an index that Bind returned.
    GAttribute& Attribute(GAttributeIndex index) const
    {
        return m_object == m_set->owner ? m_object->GetAttribute(index) : SharedAttribute(index);
    }

    /// Whether the attribute has changed since the last call.
    bool TakeChanged(GAttributeIndex index) const { return Attribute(index).TakeChanged(); }

private:
    GAttributeIndex BindValue(std::string_view name, const GVariant& field, uint32_t flags) const;
    GAttribute& SharedAttribute(GAttributeIndex index) const;

    GObject* m_object = nullptr;
    GDataSet* m_set = nullptr;
};

/// The view of one data-set type. A whole type looks like this, with one row in a table of SRegistered_Set:
///
///     struct GLamp : GRecord {
///         static constexpr const char* m_cSetName = "Lamp";
///         static const GDataSetCallbacks m_callbacks;
///
///         float power = 1.0f;
///         GAttributeIndex powerIndex;
///     };
///
///     inline GPools<GLamp, 2> g_lamps;
///
///     class GFn_Lamp : public GFunctionSetOf<GLamp, GSetType::Lamp, 2> {
///     public:
///         using GFunctionSetOf::GFunctionSetOf;
///
///         void Register() { Data().powerIndex = Bind("lmpPwr", Data().power); }
///     };
///
///     const GDataSetCallbacks GLamp::m_callbacks = {.Register = GLamp_Register, .GetPriority = GFn_Lamp::GetPriority};
template <class RecordType, GSetType Type, int32_t Priority>
class GFunctionSetOf : public GFunctionSet {
public:
    using Record = RecordType;

    static constexpr GSetType m_iType = Type;
    static constexpr int32_t m_iPriority = Priority;

    static int32_t GetPriority() { return m_iPriority; }

    GFunctionSetOf() = default;
    GFunctionSetOf(GObject& object, GDataSet& set) { bindToDataSet(&object, &set); }

    /// Binds to the object's set of this type; unbound when it has none, or when there is no object.
    explicit GFunctionSetOf(GObject* object) { bindToDataSet(object, object ? object->GetViewedSet(Type) : nullptr); }
    explicit GFunctionSetOf(GObject& object) { bindToDataSet(&object, object.GetViewedSet(Type)); }

    /// The record. Anything that can run a script or spawn may move it: ask again afterwards.
    Record& Data() const { return *static_cast<Record*>(DataSet().data); }
};
