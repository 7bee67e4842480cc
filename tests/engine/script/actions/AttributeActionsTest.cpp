/*
 * Runs the script actions that set, add to and subtract from attributes, and compares as text
 * which attributes they changed. ExpectChanges takes a table of cases and gives each one a new
 * scene with the objects "me" and "you", whose attributes are backed by Fields. It executes the
 * action and reads the changes through TakeChanges at once and again a second later. A reading
 * uses up the changed flags, so the second one shows only what later frames did. Each case is then
 * executed without objects, where it must still return true.
 */
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence.h"
#include "platform/util/math/Vector.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace disc::scene;
using namespace probes;

/// Gives an object an attribute of every kind, with the floats' and integers' values `number`.
struct Fields {
    // The attributes made with GVariant::Field refer to the members of this struct, so it has to
    // outlive their use. Only "int" holds its number in the attribute itself.
    Fields(GObject& owner, int32_t number) : real(static_cast<float>(number))
    {
        owner.RegisterAttribute("int", nullptr, GVariant::Int(number));
        const std::pair<const char*, GVariant> fields[] = {
            {"float", GVariant::Field(real)}, {"rgba", GVariant::Field(rgba)},     {"tint", GVariant::Field(tint)},
            {"text", GVariant::Field(text)},  {"object", GVariant::Field(object)}, {"seq", GVariant::Field(sequence)},
        };
        for (const auto& [name, field] : fields)
            owner.RegisterAttribute(name, "Fields", field);
    }

    float real;
    uint32_t rgba = 0x1020'3040;
    Vector tint{0, 0, 0, 0};
    // Room for five characters and the terminator, so setting "much too long" leaves "much " with
    // its trailing space.
    char text[6] = "old";
    GObjectRef object;
    GSequence* sequence = nullptr;
};

// The order of the tests matters: vectors, floats and numbers are picked out first, and colours
// are numbers printed in hex. A null sequence falls through to NameOf, so empty sequences and
// empty objects both print as "-".
void Print(std::ostream& out, const GAttribute& attribute)
{
    const GVariant& value = attribute.value;
    if (const Vector* tint = value.GetVector())
        out << tint->x << ',' << tint->y << ',' << tint->z << ',' << tint->w;
    else if (attribute.GetKind() == GAttributeType::Float)
        out << attribute.GetFloat();
    else if (value.IsNumber())
        out << (attribute.GetKind() == GAttributeType::Color ? std::hex : std::dec) << attribute.GetInt();
    else if (value.GetText())
        out << value.GetText();
    else
        out << (value.GetSequence() ? value.GetSequence()->GetName() : NameOf(value.GetObject()));
}

/// Each attribute whose changed flag is set, as "object.name=value".
std::string TakeChanges()
{
    std::ostringstream out;
    for (const char* object : {"me", "you"}) {
        // Nothing separates two changes, so a case that changes several attributes would yield one
        // run-on string.
        for (GAttribute& attribute : TestScene::Obj(object).GetAttribList()) {
            if (attribute.TakeChanged())
                Print(out << object << '.' << attribute.name << '=', attribute);
        }
    }
    return out.str();
}

struct Case {
    Statement action;
    const char* changes;
    // The default expects that nothing changes any more during the following second.
    const char* aSecondLater = "";
};

/// MY is "me", whose numbers are 10; OTHER is "you", whose numbers are 4. The last frame took a quarter of a second.
void ExpectChanges(const std::vector<Case>& cases)
{
    ProbedScene game;
    // A literal added with a negative time is a rate per second, scaled by this step: adding 8.0
    // to 10 gives 10 + 8 * 0.25 = 12.
    g_App->frameStep = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases.data()) + ": " + c.action.action.keyword);
        Scene scene("World_Test");
        scene.Add("me");
        scene.Add("you");
        scene.Sequence("wave", {}, 1).Script("test", {c.action});
        game.LoadUnchecked(scene);
        GObject& me = game.Obj("me");
        GObject& you = game.Obj("you");
        const Fields mine(me, 10);
        Fields yours(you, 4);
        // Because the attributes refer to these members, writing here changes what they read. The
        // values differ from those of "me", so a copy from "you" can be told from no copy.
        yours.text[0] = 'O';
        yours.object = &you;
        yours.sequence = g_pWorldRoot->GetSequence("wave");
        // Discards the flags raised by the set-up, which would otherwise show up in the first
        // reading.
        TakeChanges();

        EXPECT_TRUE(game.Execute("test", &me, &you));
        EXPECT_EQ(TakeChanges(), c.changes);
        // One second is half of the two seconds most timed cases use, so they are seen midway.
        game.Step(1.0f);
        EXPECT_EQ(TakeChanges(), c.aSecondLater);

        EXPECT_TRUE(game.Execute("test")) << "without objects";
        // Runs while `mine` and `yours` still exist, since the attributes refer to them.
        GReset(GScope::World);
    }
}

Statement SetMy(const char* attribute, const Value& value, float seconds = 0)
{
    return Unchecked("SET_MY", My(attribute), value, seconds);
}

TEST(AttributeActions, SetTakesALiteralOfTheRightKind)
{
    // Setting a float to the value it already holds raises no flag. A literal of another type is
    // taken by its bits: 1.0f put into an integer reads 0x3F800000, or 1065353216. A colour put
    // into a vector is divided by 255, so 51 becomes 0.2. Roles count as numbers where no object
    // is wanted: kOther is 2, and kMe in "tint" is 1/255, or 0.00392157. Some mismatched literals
    // leave the value alone but still raise the flag, as "me.int=10" shows.
    ExpectChanges({
        {SetMy("float", 2.5f), "me.float=2.5"},
        {Unchecked("SET_MY", My("FLOAT"), 2.5f), "me.float=2.5"},
        {SetMy("float", 10.0f), ""},
        {SetMy("int", 10, 1.0f), ""},
        {SetMy("int", 1.0f), "me.int=1065353216"},
        {SetMy("objSky", true), "me.objSky=1"},
        {SetMy("rgba", Rgba(0x10, 0x20, 0x30, 0x40)), "me.rgba=10203040"},
        {SetMy("tint", Rgba(255, 51, 0, 255)), "me.tint=1,0.2,0,1"},
        {SetMy("text", "much too long", 5.0f), "me.text=much "},
        {SetMy("object", ObjectNamed("you")), "me.object=you"},
        {SetMy("object", kOther), "me.object=me"},
        {SetMy("object", 1), "me.object=me"},
        {SetMy("seq", SequenceNamed("wave")), "me.seq=wave"},
        {Set(Other("int"), 9), "you.int=9"},
        {Set(Other("object"), kOther), "you.object=me"},
        {Set(Of("me", "object"), kOther), "me.object=you"},
        {Set(Of("you", "object"), kNobody), "you.object=-"},
        {Unchecked("SET_OTHER", My("seq"), 0), "you.seq=-"},

        {SetMy("text", 5), "me.text=old"},
        {SetMy("object", 3), "me.object=-"},
        {SetMy("object", "you"), "me.object=-"},
        {SetMy("seq", 1), "me.seq=-"},
        {SetMy("seq", kMe), "me.seq=-"},
        {SetMy("seq", kNobody), "me.seq=-"},
        {SetMy("int", "text"), "me.int=10"},
        {SetMy("tint", kMe), "me.tint=0,0,0,0.00392157"},
        {SetMy("int", kOther), "me.int=2"},
        {SetMy("missing", 1), ""},
        {Unchecked("SET_MY", My("int")), ""},
        {Unchecked("SET_OBJECT", My("int"), 1), ""},
    });
}

TEST(AttributeActions, SetCopiesAnAttributeOfTheSameFamily)
{
    // Unlike a literal, a copy raises the flag even if the value stays the same. Float to integer
    // copies the bits, so 10.0f arrives as 0x41200000, or 1092616192. Between text and integer the
    // value stays but is flagged, while a missing source changes nothing.
    ExpectChanges({
        {SetMy("float", Of("you", "float")), "me.float=4"},
        {SetMy("float", My("float")), "me.float=10"},
        {SetMy("int", My("float")), "me.int=1092616192"},
        {SetMy("text", Of("you", "text")), "me.text=Old"},
        {SetMy("text", My("text")), "me.text=old"},
        {SetMy("object", Of("you", "object")), "me.object=you"},
        {SetMy("seq", Of("you", "seq")), "me.seq=wave"},
        {Set(Other("int"), My("int")), "you.int=10"},
        {SetMy("int", My("text")), "me.int=10"},
        {SetMy("text", My("int")), "me.text=old"},
        {SetMy("tint", My("rgba")), "me.tint=0,0,0,0"},
        {SetMy("int", My("missing")), ""},
    });
}

TEST(AttributeActions, SetWithATimeInterpolates)
{
    // Starting an interpolation flags the attribute with its old value. Colours move byte by byte:
    // 0x10 towards 0x30 and 0x40 towards 0 both stand at 0x20 halfway. A negative time runs
    // backwards: 10 + (20 - 10) * (1 / -1) = 0. In the last case the plain set to 0 does not stop
    // the running interpolation, which still goes from 10 to 20 and reaches 15.
    ExpectChanges({
        {SetMy("float", 20.0f, 2.0f), "me.float=10", "me.float=15"},
        {SetMy("float", 20.0f, -1.0f), "me.float=10", "me.float=0"},
        {SetMy("int", Of("you", "int"), 2.0f), "me.int=10", "me.int=7"},
        {SetMy("rgba", Rgba(0x30, 0x20, 0x10, 0), 2.0f), "me.rgba=10203040", "me.rgba=20202020"},
        {SetMy("tint", Rgba(102, 0, 0, 204), 2.0f), "me.tint=0,0,0,0", "me.tint=0.2,0,0,0.4"},
        {Steps({SetMy("float", 20.0f, 2.0f), SetMy("float", 0.0f)}), "me.float=0", "me.float=15"},
    });
}

TEST(AttributeActions, AddAndSubtractAtOnceOverATimeOrAtARate)
{
    // Integers wrap around: 10 + INT32_MAX gives -2147483639. A negative time is a rate only for a
    // literal; with an attribute as the amount it interpolates, so 4 heading for 14 over -1 second
    // is at -6 a second later. SUB_FROM_OTHER and SUB_FROM_OBJECT subtract at once even when given
    // a time: 4 - 1 = 3 and 4 - 5 = -1.
    ExpectChanges({
        {Do("ADD_TO_MY", My("float"), 1.5f), "me.float=11.5"},
        {Do("ADD_TO_MY", My("int"), INT32_MAX), "me.int=-2147483639"},
        {Do("ADD_TO_MY", My("int"), 0), "me.int=10"},
        {Unchecked("ADD_TO_MY", My("int"), kMe), "me.int=11"},
        {Do("ADD_TO_MY", My("float"), 8.0f, 2.0f), "me.float=10", "me.float=14"},
        {Do("ADD_TO_MY", My("float"), 8.0f, -1.0f), "me.float=12"},
        {Do("ADD_TO_MY", My("int"), 8, -1.0f), "me.int=18"},
        {Do("ADD_TO_OTHER", Other("int"), 8, 2.0f), "you.int=4", "you.int=8"},
        {Do("ADD_TO_OBJECT", Of("you", "float"), 8.0f, -1.0f), "you.float=6"},
        {Do("ADD_TO_OBJECT", Of("you", "float"), My("float")), "you.float=14"},
        {Do("ADD_TO_OBJECT", Of("you", "int"), My("rgba")), "you.int=270544964"},
        {Do("ADD_TO_OBJECT", Of("you", "int"), My("int"), -1.0f), "you.int=4", "you.int=-6"},
        {Do("SUB_FROM_MY", My("float"), 8.0f, -1.0f), "me.float=8"},
        {Do("SUB_FROM_MY", My("int"), 8, 2.0f), "me.int=10", "me.int=6"},
        {Do("SUB_FROM_MY", My("int"), INT32_MIN), "me.int=-2147483638"},
        {Unchecked("SUB_FROM_OTHER", Other("float"), 1.0f, 5.0f), "you.float=3"},
        {Unchecked("SUB_FROM_OBJECT", Of("you", "int"), 5, 5.0f), "you.int=-1"},

        {Unchecked("ADD_TO_MY", My("rgba"), 1), ""},
        {Unchecked("ADD_TO_MY", My("int"), My("int")), ""},
        {Unchecked("ADD_TO_OBJECT", My("int"), 1), ""},
        {Unchecked("SUB_FROM_OBJECT", My("int"), 1), ""},
        {Unchecked("ADD_TO_OBJECT", Of("you", "int"), My("missing")), ""},
        {Unchecked("ADD_TO_OBJECT", Of("you", "int"), My("text")), "you.int=4"},
        {Unchecked("ADD_TO_OBJECT", Of("you", "rgba"), My("int")), "you.rgba=10203040"},
    });
}

}  // namespace
