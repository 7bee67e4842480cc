#include "engine/core/attributes/GVariant.h"

#include "engine/core/GLifetime.h"

#include <algorithm>
#include <cstring>
#include <new>

GVariant GVariant::Object(GObject* object)
{
    GVariant value;
    value.m_type = GAttributeType::Object;
    new (&value.m_word.object) GObjectRef(object);
    return value;
}

GAttributeType GVariant::GetKind() const
{
    // The code of a field follows that of the held form.
    const bool hasHeldForm = IsNumberField() || m_type == GAttributeType::ObjectField;
    return hasHeldForm ? static_cast<GAttributeType>(static_cast<int>(m_type) - 1) : m_type;
}

std::optional<int32_t> GVariant::GetBits() const
{
    if (IsHeldNumber())
        return m_word.bits;
    if (!IsNumberField())
        return std::nullopt;
    int32_t bits;
    std::memcpy(&bits, m_word.field, sizeof bits);
    return bits;
}

GObject* GVariant::GetObject() const
{
    if (m_type == GAttributeType::Object)
        return m_word.object;
    const auto* field = FieldOf<GObjectRef>(GAttributeType::ObjectField);
    return field ? field->Get() : nullptr;
}

GSequence* GVariant::GetSequence() const
{
    auto* const* field = FieldOf<GSequence*>(GAttributeType::Sequence);
    return field ? *field : nullptr;
}

bool GVariant::StoreBits(int32_t bits)
{
    void* address = GetNumberAddress();
    if (address)
        std::memcpy(address, &bits, sizeof bits);
    return address != nullptr;
}

bool GVariant::StoreText(std::string_view text)
{
    char* field = FieldOf<char>(GAttributeType::Text);
    if (!field)
        return false;
    const size_t length = std::min(text.size(), GetTextCapacity());
    std::char_traits<char>::move(field, text.data(), length);
    field[length] = '\0';
    return true;
}

bool GVariant::StoreObject(GObject* object)
{
    auto* held = m_type == GAttributeType::Object ? &m_word.object : FieldOf<GObjectRef>(GAttributeType::ObjectField);
    if (held)
        *held = object;
    return held != nullptr;
}

bool GVariant::StoreSequence(GSequence* sequence)
{
    auto** field = FieldOf<GSequence*>(GAttributeType::Sequence);
    if (field)
        *field = sequence;
    return field != nullptr;
}

void GVariant::Rebind(const GRelocation& move)
{
    if (IsField())
        move.Apply(m_word.field);
}
