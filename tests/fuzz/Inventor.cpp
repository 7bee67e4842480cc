/*
 * Turns a string of arbitrary bytes into a well-formed scene file, with each decision drawn from
 * the bytes in order. Inventor first adds objects to the common surroundings, then changes them at
 * random, and last writes the script "invented", which the script "shared" calls. It keeps a cast
 * of names and types beside the scene, so that values and scripts can refer to objects that exist.
 * The members of each type come from the running engine: the first request for them starts a game
 * in the shared Console and clears it again, so it must not come in the middle of a caller's own
 * game.
 */
#include "tests/fuzz/Inventor.h"

#include "disc/formats/scene/Vocabulary.h"
#include "tests/fuzz/Console.h"
#include "tests/fuzz/Scenes.h"
#include "tests/support/engine/TestEngine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <stdexcept>

namespace fuzz {
namespace {

using namespace disc::scene;

// clang-format off
constexpr float kFloats[] = {
    1, 0, -1, 0.5f, 0.02f, 2, 10, 90, 360, -1e4f, 1e6f, 3e9f, 1e20f, 3e38f, -3e38f, 1e-6f, 1e-30f, 1e-44f,
    INFINITY, -INFINITY, NAN,
};
// The order counts. The first entry is what exhausted choices give, and the first four, 1, 0, 2
// and 3, are what Literal draws from when it wants a small number.
constexpr int32_t kInts[] = {
    1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 64, 255, 1000, 70000, 1 << 24, 1 << 30, INT32_MAX, -1, -2, -1000, INT32_MIN,
};
// Names that exist on the small disc or in the scene are mixed with ones that strain the engine:
// empty, too long, with format signs or with a path.
constexpr const char* kTexts[] = {
    "small", "", "any", "loop", "music", "effects", "skinned", "flare", "walk", "raise", "hand", "small.ani",
    "small.tga", "CAM_TEX1", "GLOBAL", "nook", "English", "Default", "always", "onUnld", "ball", "tx", "%s%n", "../..",
    "a name that is far longer than any of the fields that the engine has for one, and then goes on for a bit more",
};
// clang-format on

/// What an object has from a set of one type, and from birth.
struct Members {
    std::vector<std::pair<std::string, char>> attributes;  ///< With the letter that a signature has for its kind.
    std::vector<std::string> behaviors;
};

// The letters are those that Literal understands. A kind without a case of its own is treated as a
// whole number.
char LetterOf(const GAttribute& attribute)
{
    switch (attribute.GetKind()) {
    case GAttributeType::Float:
        return 'f';
    case GAttributeType::Text:
        return 's';
    case GAttributeType::Object:
        return 'o';
    case GAttributeType::Sequence:
        return 'q';
    default:
        return 'i';
    }
}

/// In the order of SetTypes. Only the running engine knows them.
const std::vector<Members>& MembersByType()
{
    // The names are copied into strings, since the objects they come from are gone after Clear.
    // There is one entry for each set type, in the same order, because MembersOf looks them up by
    // position.
    static const std::vector<Members> types = [] {
        std::vector<Members> found;
        Console::Get().StartGame();
        for (const SetType& type : SetTypes()) {
            GObject& object = TestEngine::Add(type.name, {static_cast<GSetType>(type.id)});
            Members& members = found.emplace_back();
            for (const GAttribute& attribute : object.GetAttribList())
                members.attributes.emplace_back(attribute.name, LetterOf(attribute));
            for (const GBehavior& behavior : object.GetBehaviors())
                members.behaviors.emplace_back(behavior.name);
        }
        Console::Get().Clear();
        return found;
    }();
    return types;
}

/// Once the choices have run out it always takes the first, which makes a plain and finite scene.
class Inventor {
public:
    // The provider reads the caller's bytes in place, so they must outlive the inventor.
    explicit Inventor(Input choices) : m_choices(choices.data(), choices.size()) {}

    Scene Invent()
    {
        Scene scene = Surroundings({Once({Call("invented")})});
        std::vector<Object*> objects;
        for (size_t count = 1 + Below(8); objects.size() < count;) {
            Object& parent = objects.empty() || !OneIn(3) ? scene : *Pick(objects);
            const SetType& type = Pick(SetTypes());
            objects.push_back(&AddWorking(scene, parent, type.name, "thing" + std::to_string(objects.size())));
            // The name is asked of the object, because a rhythm game is called "game" whatever
            // name was passed in.
            Enrol(objects.back()->Name(), type.name);
        }
        // Exhausted choices give 0, which ends the loop.
        while (Below(64) != 0) {
            const size_t role = Below(objects.size());
            // Objects and cast run in parallel behind the fixed entries: objects[2] belongs to
            // m_cast[9]. The role is passed along because a change may give the object another
            // type.
            Change(*objects[role], m_cast[kExtras + role]);
        }
        // This comes after the changes, so that its code picks members by the types that the
        // objects ended up with.
        scene.Script("invented", SomeCode());
        return scene;
    }

    // Makes one call from a keyword's signature, a parameter for each letter. A '|' is a place
    // where the list may stop: for "a|l" that means one parameter or two. One letter in sixteen is
    // replaced by an arbitrary one, which is why the action is marked as unchecked.
    Statement CallOf(const Keyword& keyword)
    {
        Action action{.keyword = std::string(keyword.name), .checked = false};
        char kind = 'f';  // of the latest attribute, for the value that follows it
        for (const char letter : keyword.signature) {
            if (letter == '|' && OneIn(3))
                break;
            if (letter != '|')
                action.parameters.push_back(Parameter(OneIn(16) ? '*' : letter, kind));
        }
        if (!keyword.name.starts_with("SPAWN_"))
            return Do(std::move(action));

        // What spawns itself fills the scope at once. Such a crowd's frames come to an end, but take up the whole run.
        const Attribute spawned = Of("census", "spawned");
        return All({spawned < kMostSpawns, Add(spawned, 1), Do(std::move(action))});
    }

private:
    struct Role {
        std::string name;
        std::string_view type;
    };
    // The number of entries that m_cast starts with. It has to change along with that list, or
    // objects and roles no longer match.
    static constexpr size_t kExtras = 7;
    static constexpr int32_t kMostSpawns = 20;

    // The count must be at least 1, as 0 - 1 would wrap to the largest size.
    size_t Below(size_t count) { return m_choices.ConsumeIntegralInRange<size_t>(0, count - 1); }
    // It compares with the last value, not the first, so that exhausted choices answer no and rare
    // branches are not taken.
    bool OneIn(size_t count) { return Below(count) == count - 1; }

    template <class Range>
    auto Pick(const Range& range) -> decltype(range[0])
    {
        return range[Below(std::size(range))];
    }

    void Enrol(const std::string& name, std::string_view type) { m_cast.push_back({name, type}); }

    /// The invented objects are the likelier.
    const Role& SomeRole()
    {
        // The index starts one before the invented roles, at "ball". With two of them the cast has
        // 9 entries, and Below(3) leads to 6, 7 or 8. With none it still finds "ball", which an
        // Inventor without a scene depends on.
        return OneIn(3) ? Pick(m_cast) : m_cast[kExtras + Below(m_cast.size() - kExtras + 1) - 1];
    }

    static const Members& MembersOf(std::string_view type)
    {
        return MembersByType()[FindSetType(type) - SetTypes().data()];
    }

    const std::pair<std::string, char>& SomeAttribute(std::string_view type)
    {
        constexpr std::string_view kCommonTypes[] = {"Transform", "Transform", "2DTransform", "QuadShape"};
        return Pick(MembersOf(OneIn(4) ? Pick(kCommonTypes) : type).attributes);
    }

    Value Literal(char kind)
    {
        switch (kind) {
        case 'f':
            // One float in eight is made from 32 raw bits, so every pattern can turn up, including
            // the many forms of NaN.
            return OneIn(8) ? std::bit_cast<float>(m_choices.ConsumeIntegral<uint32_t>()) : Pick(kFloats);
        case 'i':
            if (OneIn(8))
                return m_choices.ConsumeIntegral<int32_t>();
            return OneIn(2) ? Pick(kInts) : kInts[Below(4)];  // most are switches and small enumerations
        case 's':
            return Pick(kTexts);
        case 'o':
            return ObjectNamed(SomeRole().name);
        case 'q':
            return SequenceNamed("motion");
        default:
            return ScriptNamed("shared");
        }
    }

    // `kind` goes in and out: an attribute stores its own kind there, and a later 'l' gets a
    // literal of that kind. A text attribute is thus followed by a text, unless a letter was
    // replaced.
    Value Parameter(char letter, char& kind)
    {
        constexpr char kAnyLetter[] = {'f', 'i', 's', 'o', 'q', 't', 'a', 'M'};
        constexpr disc::scene::Role kRoles[] = {kMe, kOther, kNobody};
        if (letter == '*')
            letter = Pick(kAnyLetter);
        if (letter == 'v' || letter == 'x')
            letter = OneIn(4) ? 'a' : 'l';
        switch (letter) {
        case 'l':
            return Literal(kind);
        case 'n':
            return Literal('i');
        case 'o':
            return OneIn(2) ? Literal('o') : Pick(kRoles);
        case 'h':
            return My(Pick(MembersOf(SomeRole().type).behaviors));
        case 'a':
        case 'N':
        case 'M':
        case 'O': {
            const Role& role = SomeRole();
            const auto& [name, itsKind] = SomeAttribute(role.type);
            kind = itsKind;
            return letter == 'M' || letter == 'O' ? My(name) : Of(role.name, name);
        }
        default:
            return Literal(letter);
        }
    }

    Statement SomeStatement(int depth)
    {
        constexpr const char* kUpsetting[] = {"SET_OBJECT", "KILL_OBJ",  "SPAWN_OBJ",    "SPAWN_2D_OBJ",
                                              "SET_MY",     "SET_OTHER", "APPLY_DAMAGE", "RUN_SEQ"};
        // Blocks nest at most three deep. From depth 3 on only plain calls are made, so the
        // recursion ends however many choices are left.
        switch (depth < 3 ? Below(16) : 0) {
        case 1:
            return If(CallOf(Pick(Keywords())), SomeCode(depth + 1));
        case 2:
            return Once(SomeCode(depth + 1));
        case 3:
            return ForEachChild(OneIn(2) ? kOther : kMe, SomeCode(depth + 1));
        case 4:
            return ForParent(OneIn(2) ? kOther : kMe, SomeCode(depth + 1));
        case 5:
            return Timeline({During(0.1f, 0.2f, SomeCode(depth + 1))});
        default:
            return CallOf(OneIn(3) ? *FindKeyword(Pick(kUpsetting)) : Pick(Keywords()));
        }
    }

    Code SomeCode(int depth = 0)
    {
        Code code;
        for (size_t count = 1 + Below(4); code.size() < count;)
            code.push_back(SomeStatement(depth));
        return code;
    }

    void Change(Object& object, Role& role)
    {
        switch (Below(8)) {
        case 0:
        case 1: {
            const std::string script = "script" + std::to_string(m_scripts++);
            object.Script(script, SomeCode()).On(Pick(MembersOf(role.type).behaviors), script);
            break;
        }
        case 2:
            if (OneIn(3)) {
                const Role& owner = SomeRole();
                object.Sharing(OneIn(3) ? "Transform" : owner.type, owner.name);
            } else {
                // The role takes the new type as well, so that later picks name members that the
                // object now has.
                role.type = Pick(SetTypes()).name;
                Equip(object, role.type);
            }
            break;
        default:
            const auto& [name, kind] = SomeAttribute(role.type);
            object.Set(name, Literal(kind));
        }
    }

    FuzzedDataProvider m_choices;
    int m_scripts = 0;
    // The names are those that Surroundings gives its objects. "ball" has to stay last, since
    // SomeRole counts from it.
    std::vector<Role> m_cast = {
        {"floor", "CollisionMesh"},   {"path", "PathSpline"}, {"sparks2D", "ParticleSystem2D"}, {"camera", "Camera"},
        {"sparks", "ParticleSystem"}, {"figure", "Skeletal"}, {"ball", "Destructible"}};
};

}  // namespace

disc::Bytes InventScene(Input choices)
{
    try {
        return Inventor(choices).Invent().Bytes();
    } catch (const std::invalid_argument&) {
        return {};
    }
}

std::vector<disc::Bytes> SceneOfEachTypeAndKeyword()
{
    constexpr size_t kKeywordsToAScene = 4;
    std::vector<disc::Bytes> files;
    for (const SetType& type : SetTypes()) {
        Scene scene = Surroundings();
        AddWorking(scene, scene, type.name, "thing");
        files.push_back(scene.Bytes());
    }
    for (auto keywords = Keywords(); !keywords.empty();) {
        // With no choices each call is the plain one, with its optional parameters included. Nine
        // keywords would make three scenes, of 4, 4 and 1.
        Code code;
        for (; !keywords.empty() && code.size() < kKeywordsToAScene; keywords = keywords.subspan(1))
            code.push_back(Inventor({}).CallOf(keywords.front()));
        Scene scene = Surroundings();
        scene.Add("thing").At(0, 0, 0).On("onLoad", {After(0.1f, {ForParent(kOther, code)})});
        files.push_back(scene.Bytes());
    }
    return files;
}

}  // namespace fuzz
