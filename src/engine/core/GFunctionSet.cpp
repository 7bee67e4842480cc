#include "engine/core/GFunctionSet.h"

#include "platform/util/Report.h"

namespace {

/// Stands for an attribute that there was no memory for. It is "objID", which every object has and no type watches.
constexpr GAttributeIndex kSpareAttribute{1};

}  // namespace

GAttributeIndex GFunctionSet::BindValue(std::string_view name, const GVariant& field, uint32_t flags) const
{
    m_object->RegisterAttribute(name, m_set->setName, field);
    const GAttributeIndex index = m_object->GetAttribute_Lookup(name.substr(0, kMemberNameLength));
    if (index == GAttributeIndex::None) {
        Report("there is no memory for an attribute of %s's %s set", m_object->GetName(), m_set->setName);
        return kSpareAttribute;
    }
    GAttribute& attribute = m_object->GetAttribute(index);

    // A copy from a shared set goes when that set's owner does, and the index has to last as long as this record.
    if (attribute.flags & kAttributeShared) {
        attribute.value = field;
        attribute.setName = m_set->setName;
        attribute.flags = 0;
    }
    attribute.flags |= flags;
    return index;
}

GAttribute& GFunctionSet::SharedAttribute(GAttributeIndex index) const
{
    // The index is a position in the owner's list. The sharing object has its own copy, with its own changed flag.
    GAttribute& owners = m_set->owner->GetAttribute(index);
    GAttribute* copy = m_object->GetAttribute(owners.name);
    return copy ? *copy : owners;
}
