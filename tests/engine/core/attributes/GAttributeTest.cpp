/*
 * Checks how a GObject's attributes are named, typed, read, written and flagged as changed, mostly
 * on one object that carries a GProbe data set. The tests write by attribute name and then look at
 * the probe's fields, or compare what the getters return with the bits stored there. Several end
 * in TakeChanged, which collects the raised flags and lowers them, so that each step is judged
 * apart from the one before.
 */
#include "engine/core/attributes/GAttribute.h"

#include "tests/engine/core/ProbeSet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <set>

namespace {

class Attributes : public testing::Test {
protected:
    /// The names of the attributes whose changed flag was up.
    std::set<std::string> TakeChanged()
    {
        std::set<std::string> changed;
        for (GAttribute& attribute : object.GetAttribList()) {
            if (attribute.TakeChanged())
                changed.insert(attribute.name);
        }
        return changed;
    }

    // The order matters: the object is made by the engine and the probe is found through the
    // object, and members are initialised from top to bottom.
    ProbeEngine engine;
    GObject& object = engine.Add("thing", {kProbe});
    GProbe& probe = GFn_Probe(object).Data();
};

// The codes are spelled out as plain numbers, so renumbering the enumeration fails here. The two
// attributes objPrnt and target share code 17.
TEST_F(Attributes, TheTypeCodeFollowsFromTheField)
{
    std::map<std::string, int> codes;
    for (const GAttribute& attribute : object.GetAttribList())
        codes[attribute.name] = static_cast<int>(attribute.GetType());

    const std::map<std::string, int> expected = {
        {"objActv", 6}, {"objID", 4}, {"objPrnt", 17}, {"objSky", 6}, {"level", 2},   {"count", 4},     {"lit", 6},
        {"mode", 8},    {"label", 9}, {"tint", 11},    {"glow", 12},  {"target", 17}, {"sequence", 19},
    };
    EXPECT_EQ(codes, expected);
    EXPECT_STREQ(object.GetAttribute("objSky")->setName, "ObjectProps");
    EXPECT_STREQ(object.GetAttribute("level")->setName, "Probe");
    EXPECT_EQ(object.GetAttribute("level")->flags, kAttributeNotSaved);
}

TEST_F(Attributes, NamesHaveEightCharactersAndNoCase)
{
    // The name is cut to its first eight characters, bExample. The next one is cut to BEXAMPLE,
    // which is the same name without case, so it is refused and the value stays 5. A lookup does
    // not cut, so nine characters find nothing.
    EXPECT_TRUE(object.RegisterAttribute("bExampleTooLong", nullptr, GVariant::Int(5)));
    EXPECT_FALSE(object.RegisterAttribute("BEXAMPLE2", nullptr, GVariant::Int(6)));
    EXPECT_EQ(object.GetAttributeVal_Int("bexample"), 5);
    EXPECT_FALSE(object.HasAttribute("bExampleT"));
    EXPECT_EQ(object.GetAttribute_Lookup("bExampleT"), GAttributeIndex::None);
    EXPECT_EQ(&object.GetAttribute(object.GetAttribute_Lookup("bExample")), object.GetAttribute("bExample"));

    // Registration is refused because the name is taken, whatever its case. Executing reports
    // false for that behavior as well as for an unknown one.
    EXPECT_FALSE(object.RegisterBehavior("ONLOAD"));
    EXPECT_FALSE(object.ExecuteBehavior("onLoad"));
    EXPECT_FALSE(object.ExecuteBehavior("missing"));
}

// The object starts with the 13 attributes listed in the type code test, so n299 lands at 13 + 299
// = 312. Looking up with capital letters checks that case is still ignored once the lists have
// grown.
TEST_F(Attributes, AllAreStillFoundAfterTheListsGrow)
{
    for (int32_t i = 0; i < 300; ++i) {
        object.RegisterAttribute("n" + std::to_string(i), nullptr, GVariant::Int(i));
        object.RegisterBehavior("b" + std::to_string(i));
    }
    for (int32_t i = 0; i < 300; ++i) {
        EXPECT_EQ(object.GetAttributeVal_Int("N" + std::to_string(i)), i);
        EXPECT_EQ(object.GetBehavior("B" + std::to_string(i))->name, "b" + std::to_string(i));
    }
    EXPECT_EQ(object.GetAttributeVal_Int("objActv"), 1);

    // Positions go on past 255.
    EXPECT_EQ(static_cast<int32_t>(object.GetAttribute_Lookup("n299")), 312);
    EXPECT_EQ(&object.GetAttribute(object.GetAttribute_Lookup("n299")), object.GetAttribute("n299"));
}

TEST_F(Attributes, GettersNeverConvert)
{
    // The field holds 1.5f, and the integer getter hands out its bits instead of rounding it to 1.
    // In the same way the integer 0x40000000 reads as 2.0f below.
    EXPECT_EQ(object.GetAttributeVal_Int("level"), 0x3fc00000);
    EXPECT_EQ(object.GetAttributeVal_Int("tint"), 0x11223344);
    object.SetAttrib("count", 0x40000000);
    EXPECT_EQ(object.GetAttributeVal_Float("count"), 2.0f);

    // An unknown name and a kind that holds no single number give the same marker values, so a
    // caller can't tell the two apart.
    for (const char* name : {"missing", "label", "glow", "target", "sequence"}) {
        EXPECT_EQ(object.GetAttributeVal_Float(name), -987654.3125f) << name;
        EXPECT_EQ(object.GetAttributeVal_Int(name), -123456789) << name;
    }
    EXPECT_STREQ(object.GetAttributeVal_String("label"), "new");
    EXPECT_EQ(object.GetAttributeVal_String("count"), nullptr);
}

TEST_F(Attributes, EachSetterWritesOnlyItsOwnKinds)
{
    object.RegisterAttribute("heldNum", nullptr, GVariant::Float(0.0f));
    object.RegisterAttribute("heldObj", nullptr, GVariant::Object(nullptr));
    GObject& other = engine.Add("other");
    GSequence* sequence = g_pWorldRoot->CreateSequence("wave");
    // Runs one setter over all kinds of attribute and one unknown name, and returns which of them
    // it changed. Taking the flags at the end gives the next setter a fresh start.
    const auto setAll = [this](auto set) {
        for (const char* name : {"level", "count", "lit", "mode", "label", "tint", "glow", "target", "sequence",
                                 "heldNum", "heldObj", "missing"})
            set(name);
        return TakeChanged();
    };
    using Names = std::set<std::string>;
    Names numbers = {"level", "count", "lit", "mode", "tint", "heldNum"};

    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, 9); }), numbers);
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, 2.0f); }), numbers);
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, "text"); }), Names{"label"});
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, Vector(1, 2, 3, 4)); }), Names{"glow"});
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, &other); }), (Names{"target", "heldObj"}));
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib(name, sequence); }), Names{"sequence"});
    EXPECT_EQ(probe.level, 2.0f);
    // The 2.0f from the second setter is stored as its bits, even in an attribute that is no
    // float.
    EXPECT_EQ(probe.lit.value, 0x40000000);
    EXPECT_STREQ(probe.label, "text");
    EXPECT_EQ(probe.glow, Vector(1, 2, 3, 4));
    EXPECT_EQ(probe.target, &other);
    EXPECT_EQ(object.GetAttribute("heldObj")->value.GetObject(), &other);
    EXPECT_EQ(probe.sequence, sequence);

    const auto assign = [&](GVariant value) {
        return setAll([&](auto name) {
            if (GAttribute* attribute = object.GetAttribute(name))
                *attribute = value;
        });
    };
    EXPECT_EQ(assign(GVariant::Int(3)), numbers);
    // These are the same bits as the integer 3 just assigned, yet a colour raises the flags again.
    EXPECT_EQ(assign(GVariant::Color(3)), numbers);
    // Both object attributes already hold this pointer from SetAttrib above, and assigning it
    // through a variant raises no flag, whereas a null one does.
    EXPECT_EQ(assign(GVariant::Object(&other)), Names{});
    EXPECT_EQ(assign(GVariant::Object(nullptr)), (Names{"target", "heldObj"}));

    numbers.insert("glow");
    EXPECT_EQ(setAll([&](auto name) { object.SetAttrib_Color(name, 0xff330000); }), numbers);
    // A number takes the colour as it is, while a vector gets one component for each byte from the
    // top: 0xff / 255 = 1.0 and 0x33 / 255 = 0.2.
    EXPECT_EQ(probe.tint, 0xff330000);
    EXPECT_EQ(probe.glow, Vector(1.0f, 0.2f, 0.0f, 0.0f));
}

// Each value written here is the one the fresh probe already has, so a raised flag comes from the
// write itself and not from a new value.
TEST_F(Attributes, AnEqualNumberOrTextIsNoChangeButAnEqualColourOrObjectIs)
{
    object.SetAttrib("level", 1.5f);
    object.SetAttrib("count", 7);
    object.SetAttrib_Bool("lit", 1);
    object.SetAttrib_Enum("mode", 1);
    object.SetAttrib("label", "new");
    object.SetAttrib_Color("tint", 0x11223344);
    object.SetAttrib("target", static_cast<GObject*>(nullptr));
    EXPECT_EQ(TakeChanged(), (std::set<std::string>{"tint", "target"}));
}

TEST_F(Attributes, AFloatIsComparedAsAFloatWhateverKindOfNumberItIsWrittenTo)
{
    // These are the bits of a quiet NaN and, below, of -0.0f, where the sign bit alone is set.
    constexpr int32_t kNaN = 0x7fc00000;
    constexpr int32_t kMinusZero = INT32_MIN;
    object.RegisterAttribute("zero", nullptr, GVariant::Int(0));
    object.RegisterAttribute("nan", nullptr, GVariant::Enum(kNaN));
    object.SetAttrib("count", int32_t{0});
    TakeChanged();

    // As floats, 0.0f and -0.0f are equal, so no flag goes up, but the new bits are stored all the
    // same. A NaN differs even from itself, so writing identical bits does raise the flag.
    for (const char* name : {"zero", "count"})
        object.SetAttrib(name, -0.0f);
    object.SetAttrib("nan", std::bit_cast<float>(kNaN));
    EXPECT_EQ(TakeChanged(), std::set<std::string>{"nan"});
    EXPECT_EQ(object.GetAttributeVal_Int("zero"), kMinusZero);
    EXPECT_EQ(probe.count, kMinusZero);

    // A sequence's float goes the same way.
    *object.GetAttribute("zero") = GVariant::Float(0.0f);
    *object.GetAttribute("nan") = GVariant::Float(std::bit_cast<float>(kNaN));
    EXPECT_EQ(TakeChanged(), std::set<std::string>{"nan"});
    EXPECT_EQ(object.GetAttributeVal_Int("zero"), 0);
}

TEST_F(Attributes, ALongTextIsCutAlsoThroughASharedSet)
{
    // Both objects use one data set, so a write through the sharer shows up in the probe. The
    // label keeps seven characters and its terminator, and the tint shows that the rest did not
    // spill into it.
    GObject& sharer = engine.Add("sharer");
    sharer.AddDataSet_AsReference(*object.GetDataSet(kProbe));
    sharer.SetAttrib("label", "far too long for it");
    EXPECT_STREQ(probe.label, "far too");
    EXPECT_EQ(probe.tint, 0x11223344u);
}

TEST_F(Attributes, CopyFromAnotherObjectByValue)
{
    GObject& source = engine.Add("source", {kProbe});
    GProbe& from = GFn_Probe(source).Data();
    from.level = 4.0f;
    from.mode = GProbe::Mode::Off;
    from.tint = 0xaabbccdd;
    from.glow = Vector(1, 1, 0, 0);
    from.target = &source;
    source.SetAttrib("label", "copied");

    for (const GAttribute& attribute : source.GetAttribList())
        object.SetAttrib(attribute.name, attribute);
    // Changing the source afterwards shows that the other object took the value and not a link to
    // the field.
    from.level = 0.0f;

    EXPECT_EQ(probe.level, 4.0f);
    EXPECT_EQ(probe.mode, GProbe::Mode::Off);
    EXPECT_EQ(probe.tint, 0xaabbccdd);
    EXPECT_EQ(probe.glow, Vector(1, 1, 0, 0));
    EXPECT_EQ(probe.target, &source);
    EXPECT_STREQ(probe.label, "copied");
}

}  // namespace
