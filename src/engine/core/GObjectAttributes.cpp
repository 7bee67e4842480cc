// An object's attributes and behaviours.

#include "engine/core/GObject.h"
#include "engine/script/GScript.h"

namespace {

/// Sizes a table to twice the room in its list, and enters the list's members in it.
template <class List, class Table>
void IndexByName(List& members, Table& names)
{
    // The list's capacity counts here, not its present length, so that members appended later need
    // no new table until the list itself is resized: a list with room for 8 asks for a table of
    // 16.
    names.Create(2 * members.GetMaxCount());
    // By reference, because the table keeps the address of the list's own element; a copy would be
    // gone after its turn of the loop.
    for (auto& member : members)
        names.storeData(member.name, &member);
}

/// Adds `member` under the significant part of `name`, unless that is taken. A full list first calls `resize`.
///
/// A longer name is refused too when its first characters are taken: two members stored under one name would be saved
/// under it twice, and loading the save would give the first one the second one's value.
template <class List, class Table, class Member, class Resize>
bool AddNamed(List& members, Table& names, std::string_view name, Member member, Resize resize)
{
    // The name takes its stored form before the lookup, so that the test sees the same key that
    // the table will hold.
    SetEngineName(member.name, name);
    if (names.getData(member.name))
        return false;
    // Resizing may move the list and enters its present members in the table anew, so it comes
    // before the new member is appended and its address taken.
    if (members.IsFull())
        resize(2 * members.GetMaxCount());
    // Tested again because the resize may have gained no room; nothing is appended then.
    if (members.IsFull())
        return false;

    // The table needs the address of the element in the list, not that of the parameter, which
    // ends with this call.
    Member* added = members.Append(member);
    return names.storeData(added->name, added);
}

}  // namespace

// Gives false when the name is taken or there is no room. GObject::AddDataSet_AsReference relies
// on this to leave the flags of an attribute it did not add alone. The pointer `setName` is kept,
// so its text has to outlive the attribute.
bool GObject::RegisterAttribute(std::string_view name, const char* setName, GVariant value)
{
    const GAttribute attribute{.value = value, .setName = setName, .owner = this};
    return AddNamed(m_attributes, m_attributeNames, name, attribute, [this](int32_t size) { ResizeAttributes(size); });
}

void GObject::ResizeAttributes(int32_t capacity)
{
    const GRelocation move = GTrackMove(m_attributes, [&] { m_attributes.Create(capacity); });
    // Needed even if the list stayed in place, since the table's size follows the list's capacity.
    IndexByName(m_attributes, m_attributeNames);
    // Announced only once the name table points to the new places.
    if (move.Moved())
        GOnStorageMoved(move);
}

GAttribute* GObject::GetAttribute(std::string_view name) const
{
    return m_attributeNames.getData(name);
}

GAttributeIndex GObject::GetAttribute_Lookup(std::string_view name) const
{
    return static_cast<GAttributeIndex>(m_attributes.FindIndex(GetAttribute(name)));
}

float GObject::GetAttributeVal_Float(std::string_view name) const
{
    const GAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->GetFloat() : kAbsentFloat;
}

int32_t GObject::GetAttributeVal_Int(std::string_view name) const
{
    const GAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->GetInt() : kAbsentInt;
}

const char* GObject::GetAttributeVal_String(std::string_view name) const
{
    const GAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->value.GetText() : nullptr;
}

// As in the other setters here, an unknown name is passed over silently: no attribute is created,
// and the caller is not told.
void GObject::SetAttrib(std::string_view name, int32_t value)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetInt(value);
}

void GObject::SetAttrib(std::string_view name, float value)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetFloat(value);
}

void GObject::SetAttrib(std::string_view name, std::string_view text)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetText(text);
}

void GObject::SetAttrib(std::string_view name, const Vector& color)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetVector(color);
}

// Setting "objPrnt" through SetObject does more than store the pointer, which is why
// GSceneRoot::CleanObjectDependencies goes round it.
void GObject::SetAttrib(std::string_view name, GObject* object)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetObject(object);
}

void GObject::SetAttrib(std::string_view name, GSequence* sequence)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetSequence(sequence);
}

// Only the value is taken from `source`, not its name, owner or flags.
void GObject::SetAttrib(std::string_view name, const GAttribute& source)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->Set(source.value);
}

void GObject::SetAttrib_Color(std::string_view name, uint32_t rgba)
{
    if (GAttribute* attribute = GetAttribute(name))
        attribute->SetColor(rgba);
}

// The script may be null: the behaviour then exists under its name but does nothing until
// SetBehavior gives it one.
bool GObject::RegisterBehavior(std::string_view name, GScript* script)
{
    const GBehavior behavior{.script = script};
    return AddNamed(m_behaviors, m_behaviorNames, name, behavior, [this](int32_t size) { ResizeBehaviors(size); });
}

void GObject::ResizeBehaviors(int32_t capacity)
{
    m_behaviors.Create(capacity);
    IndexByName(m_behaviors, m_behaviorNames);
}

GBehavior* GObject::GetBehavior(std::string_view name) const
{
    return m_behaviorNames.getData(name);
}

void GObject::SetBehavior(std::string_view name, GScript* script)
{
    if (GBehavior* behavior = GetBehavior(name))
        behavior->script = script;
}

bool GObject::ExecuteBehavior(std::string_view name, GObject* other)
{
    const GBehavior* behavior = GetBehavior(name);
    // Nothing of this object is touched after the script returns, for the script may have removed
    // it.
    return behavior && behavior->script && behavior->script->ExecuteScript(this, other);
}
