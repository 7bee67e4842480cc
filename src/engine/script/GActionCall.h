#pragma once

#include "engine/script/GActionParam.h"
#include "engine/script/GVSLCommand.h"

#include <cstdint>
#include <span>

struct GAttribute;

/// All that an action is given: its parameters, counted from 0, and the two objects of the run.
///
/// Any parameter may be asked for as any kind. One that is missing or of another kind gives the fallback, an empty
/// text or null, so a handler checks only what it would have to check anyway:
///
///     /// Object, seconds (1 if left out).
///     bool action_Flash_Lamp(const GActionCall& call)
///     {
///         if (GFn_Lamp lamp{call.Object(0)})
///             lamp.Flash(call.Float(1, 1.0f));
///         return true;
///     }
class GActionCall {
public:
    GActionCall(std::span<const GActionParam> params, GObjectRef my, GObjectRef other)
        : m_params(params), m_my(my), m_other(other)
    {}

    /// The object that the script runs for, and the second object of the event. Either may be null, or become so.
    GObject* My() const { return m_my; }
    GObject* Other() const { return m_other; }

    int32_t Count() const { return static_cast<int32_t>(m_params.size()); }
    bool Has(int32_t index) const { return index >= 0 && index < Count(); }
    const GActionParam& Param(int32_t index) const;

    // A number's bits are taken as they are: the integer 1 is not the float 1.
    int32_t Int(int32_t index, int32_t fallback = 0) const;
    float Float(int32_t index, float fallback = 0.0f) const;
    bool Bool(int32_t index, bool fallback = false) const { return Int(index, fallback) != 0; }
    uint32_t Color(int32_t index) const { return static_cast<uint32_t>(Int(index)); }

    /// Scripts may give values that have no name.
    template <class T>
    T Enum(int32_t index) const
    {
        return static_cast<T>(Int(index));
    }

    /// Lasts as long as the script.
    const char* Text(int32_t index, const char* fallback = "") const;

    GObjectSelector Selector(int32_t index) const { return Param(index).GetSelector().value_or(GObjectSelector{}); }
    GObject* Object(int32_t index) const { return Selector(index).Resolve(My(), Other()); }
    GSequence* Sequence(int32_t index) const { return Param(index).GetOr<GSequence*>(nullptr); }
    GScript* Script(int32_t index) const { return Param(index).GetOr<GScript*>(nullptr); }

    // Attribute references. An attribute may move when a script runs: do not keep the pointer.

    /// The name of the attribute, or of a behaviour.
    const char* Name(int32_t index) const;

    /// The attribute of that name on `object`, which may be null, whatever object the reference names.
    GAttribute* AttributeOn(GObject* object, int32_t index) const;

    /// The attribute as the subject of an action: there is none if the reference names no object.
    GAttribute* Target(int32_t index) const { return AttributeOr(nullptr, index); }

    /// The attribute as a value: it is MY's if the reference names no object.
    GAttribute* Source(int32_t index) const { return AttributeOr(My(), index); }

    /// The bits of a number that is given outright or as a Source.
    std::optional<int32_t> Bits(int32_t index) const;

private:
    GAttribute* AttributeOr(GObject* defaultObject, int32_t index) const;

    std::span<const GActionParam> m_params;
    GObjectRef m_my;
    GObjectRef m_other;
};
