#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/attributes/GVariant.h"
#include "engine/script/GObjectSelector.h"

#include <cstdint>
#include <optional>
#include <variant>

class GScript;
class GSequence;

/// A parameter that names an attribute or a behaviour, and perhaps the object that has it.
struct GAttributeReference {
    GObjectSelector object;  ///< None or a named object.
    char name[kMemberNameLength + 1] = {};
};

/// One argument of an action, as its script stores it. Handlers read it through GActionCall.
///
/// Integers, bools, enumerations, floats and packed colours are all "numbers": 32 bits that are never converted, and
/// mean whatever the action or its attribute takes them for.
class GActionParam {
public:
    /// An absent parameter.
    GActionParam() = default;

    /// From a number's bits, a `char*` that outlives it, or one of the other kinds that Get lists.
    template <class T>
    explicit GActionParam(T value) : m_value(value)
    {}

    /// A number, and what its script wrote it as.
    GActionParam(int32_t bits, GAttributeType kind) : m_value(bits), m_numberKind(kind) {}

    /// For the few actions that convert: Float, Int, Bool, Enum or Color, if the script said. Otherwise None.
    GAttributeType GetNumberKind() const { return m_numberKind; }

    /// The value if it is an int32_t, char*, GObjectSelector, GSequence*, GScript* or GAttributeReference, as asked.
    template <class T>
    const T* Get() const
    {
        return std::get_if<T>(&m_value);
    }

    template <class T>
    T* Get()
    {
        return std::get_if<T>(&m_value);
    }

    template <class T>
    T GetOr(T fallback) const
    {
        const T* value = Get<T>();
        return value ? *value : fallback;
    }

    bool IsReference() const { return Get<GAttributeReference>() != nullptr; }

    std::optional<int32_t> GetBits() const
    {
        const int32_t* bits = Get<int32_t>();
        return bits ? std::optional{*bits} : std::nullopt;
    }

    /// The bits of a number, where the roles none, MY and OTHER are the numbers 0, 1 and 2. A named object, a text, a
    /// sequence or a script is an address, which is no number.
    std::optional<int32_t> GetNumber() const
    {
        const auto* selector = Get<GObjectSelector>();
        if (selector && selector->GetKind() != GObjectSelector::Kind::Named)
            return static_cast<int32_t>(selector->GetKind());
        return GetBits();
    }

    /// An object parameter, or one of the numbers 0, 1 and 2, which select none, MY and OTHER.
    std::optional<GObjectSelector> GetSelector() const
    {
        if (const auto* selector = Get<GObjectSelector>())
            return *selector;
        const int32_t role = GetOr<int32_t>(-1);
        if (role < 0 || role > static_cast<int32_t>(GObjectSelector::Kind::Other))
            return std::nullopt;
        return static_cast<GObjectSelector::Kind>(role);
    }

private:
    std::variant<std::monostate, int32_t, char*, GObjectSelector, GSequence*, GScript*, GAttributeReference> m_value;
    GAttributeType m_numberKind = GAttributeType::None;
};
