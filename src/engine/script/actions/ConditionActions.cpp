// Questions about objects: their attributes, their data sets and who they are.

#include "engine/core/GSceneRoot.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/script/actions/Comparison.h"

#include <bit>

namespace {

// The parameters of a comparison.
enum { kSubject, kMode, kComparand };

/// Objects have no order: every mode asks whether they are the same.
bool CompareObjects(const GObject* left, const GActionCall& call)
{
    const auto mode = call.Enum<GComparison>(kMode);
    if (mode < GComparison::Equal || mode > GComparison::GreaterOrEqual)
        return false;
    if (const GAttribute* source = call.Source(kComparand))
        return source->GetKind() == GAttributeType::Object && left == source->value.GetObject();
    return call.Param(kComparand).GetSelector() && left == call.Object(kComparand);
}

/// The number that the comparand holds, given outright or as an attribute.
std::optional<int32_t> ComparandBits(const GActionCall& call)
{
    const GAttribute* source = call.Source(kComparand);
    return source ? source->value.GetBits() : call.Param(kComparand).GetNumber();
}

/// The comparand's bits are read as the type of the attribute. Of the objects, only one in a field is compared.
bool CompareAttribute(const GAttribute* left, const GActionCall& call)
{
    if (!left)
        return false;
    if (left->value.GetType() == GAttributeType::ObjectField)
        return CompareObjects(left->value.GetObject(), call);

    const std::optional<int32_t> right = ComparandBits(call);
    if (!right || !left->value.IsNumber())
        return false;
    const auto mode = call.Enum<GComparison>(kMode);
    return left->GetKind() == GAttributeType::Float ? Compare(left->GetFloat(), mode, std::bit_cast<float>(*right))
                                                    : Compare(left->GetInt(), mode, *right);
}

/// Scripts number the types from 0 without a gap, the engine's first and then the game's.
bool HasSetAtIndex(GObject* object, int32_t index)
{
    constexpr auto kEngineTypes = static_cast<int32_t>(GSetType::AnimTagSet);
    constexpr auto kFirstGameType = static_cast<int64_t>(GSetType::RhythmGame_BOP);
    const int64_t id = index < kEngineTypes ? index + 1 : kFirstGameType + (index - kEngineTypes);
    return object && object->HasSet(static_cast<GSetType>(id));
}

/// Attribute of MY, comparison, comparand. True when there is no MY.
bool action_If_My(const GActionCall& call)
{
    return !call.My() || CompareAttribute(call.AttributeOn(call.My(), kSubject), call);
}

/// Attribute of OTHER, comparison, comparand.
bool action_If_Other(const GActionCall& call)
{
    return CompareAttribute(call.AttributeOn(call.Other(), kSubject), call);
}

/// Attribute of a named object, comparison, comparand.
bool action_If_Object(const GActionCall& call)
{
    return CompareAttribute(call.Target(kSubject), call);
}

/// Type of data set. True when there is no MY.
bool action_Am_I(const GActionCall& call)
{
    return !call.My() || HasSetAtIndex(call.My(), call.Int(0));
}

/// Type of data set.
bool action_Is_Other(const GActionCall& call)
{
    return HasSetAtIndex(call.Other(), call.Int(0));
}

/// Object, type of data set.
bool action_Is_Object(const GActionCall& call)
{
    return HasSetAtIndex(call.Object(0), call.Int(1));
}

/// Object, object. No object equals no object.
bool action_Compare_Objects(const GActionCall& call)
{
    return call.Object(0) == call.Object(1);
}

/// Object.
bool action_If_SpawnedObject(const GActionCall& call)
{
    const GObject* object = call.Object(0);
    return object && object->GetRoot()->IsSpawnable();
}

constexpr GVSLCommand kActions[] = {
    {"IF_MY", action_If_My},
    {"IF_OTHER", action_If_Other},
    {"IS_OTHER", action_Is_Other},
    {"IF_OBJECT", action_If_Object},
    {"AM_I", action_Am_I},
    {"IS_OBJECT", action_Is_Object},
    {"COMPARE_OBJECTS", action_Compare_Objects},
    {"IF_SPAWNED_OBJECT", action_If_SpawnedObject},
};

}  // namespace

constexpr GActionTable g_conditionActions = kActions;
