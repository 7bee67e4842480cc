/*
 * Checks the scene writer from two sides: the exact bytes it produces for a small scene, and the
 * errors it raises for scenes it must refuse. A scene is built through chained calls on its
 * objects, and Bytes() then turns it into the file. One test compares that output with a literal
 * laid out section by section. The other runs a table of mistakes, each on a fresh scene, and
 * looks for a piece of the error text.
 */
#include "disc/formats/scene/Scene.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace disc::scene;
using namespace std::string_view_literals;

// Numbers are big-endian, and strings end with a zero and are padded to a multiple of four bytes,
// so "zone" takes eight. Children come before their parents: a, zone, then the scene's own object
// W. The expected literal needs its sv suffix, as without it the text would end at the first zero
// byte.
TEST(SceneWriter, LaysOutEverySectionOfTheFile)
{
    Scene scene("W");
    Object& zone = scene.Add("zone").With("AssetZone");
    // "a" counts six attributes with four not listed, which leaves n and tint. The link "next" is
    // written only among the definitions, as "W:zone", and the fourth component of the colour
    // comes first in its bytes: 4, 1, 2, 3.
    zone.Add("a").Var("n", 7).Set("tint", Rgba(1, 2, 3, 4)).Set("next", zone).Sharing("AssetZone", "zone");
    // The key's time 9 is expected three times: in the sequence, in its object channel and in the
    // key itself. From(3) accounts for the 3 before the channel's 9.
    zone.Sequence("up", {Track(My("ty"), {{9, 2.0f, kHold}}).Cubic().From(3)});
    zone.On("onLoad", {After(0.5f, {Call("zone.onLoad")})});

    // clang-format off
    constexpr std::string_view kExpected =
        // Objects: a name; sets, attributes, children and behaviours; the sets and attributes that are not listed.
        "a\0\0\0" "\0\0\0\1" "\0\0\0\6" "\0\0\0\0" "\0\0\0\3" "\0\0\0\1" "\0\0\0\4"
            "\0\0\0\1" "n\0\0\0" "I\0\0\0" "\0\0\0\7"
            "\0\0\0\0" "tint\0\0\0\0" "C\0\0\0" "\4\1\2\3"
        "zone\0\0\0\0" "\0\0\0\1" "\0\0\0\4" "\0\0\0\1" "\0\0\0\4" "\0\0\0\0" "\0\0\0\4" "\0\0\0\x08" "a\0\0\0"
        "W\0\0\0" "\0\0\0\1" "\0\0\0\4" "\0\0\0\1" "\0\0\0\3" "\0\0\0\1" "\0\0\0\4" "zone\0\0\0\0"
        // The sequence, its object channel, the attribute channel and the key.
        "\0\0\0\0" "up\0\0" "\0\0\0\1" "\0\0\0\x09"
            "ME\0\0" "\0\0\0\1" "\0\0\0\3" "\0\0\0\x09"
            "ty\0\0" "\0\0\0\1" "\0\0\0\2"
            "\0\0\0\x09" "F\0\0\0" "\x40\0\0\0" "\0\0\0\1"
        // The number of script references, the script with its two blocks, and the reference.
        "\0\0\0\1"
        "\0\0\0\0" "zone.onLoad\0" "\0\0\0\1" "\0\0\0\2"
            "B\0\0\0" "\0\0\0\0" "\0\0\0\1" "\0\0\0\0" "\xff\xff\xff\xff" "\xff\xff\xff\xff"
                "RUN_EVENT\0\0\0" "\0\0\0\1" "T\0\0\0"
            "T\0\0\0" "\0\0\0\1" "\0\0\0\x0f" "\0\0\0\1" "\0\0\0\0" "\0\0\0\x0f" "\0\0\0\1" "\0\0\0\0"
        "W:zone.onLoad\0\0\0"
        // Definitions: a name; blocks, shared sets, links and behaviours.
        "a\0\0\0" "\0\0\0\0" "\0\0\0\1" "\0\0\0\1" "\0\0\0\0"
            "\0\0\0\x08" "W\0\0\0" "zone\0\0\0\0"
            "next\0\0\0\0" "O\0\0\0" "W:zone\0\0"
        "zone\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\1" "onLoad\0\0" "W:zone.onLoad\0\0\0"
        // The trailer.
        "\0\0\0\3" "\0\0\0\1" "\0\0\0\1" "\0\0\0\2"sv;
    // clang-format on

    const std::vector<uint8_t> bytes = scene.Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kExpected);
    EXPECT_EQ(scene.Path(), "Scripts/W.blo");
}

TEST(SceneWriter, RefusesWhatTheEngineWouldMisread)
{
    using Mistake = std::function<void(Scene&)>;
    // The returned lambda runs long after this call, so it captures the statement by value. The
    // integer "n" is what the type cases rely on: Set(My("N"), 1.0f) fails because N and n are the
    // same attribute, and that is no float.
    const auto script = [](Statement statement) -> Mistake {
        return [=](Scene& s) { s.Add("b").Var("n", 0).On("always", {statement}); };
    };
    const auto track = [](Track moves) -> Mistake { return [=](Scene& s) { s.Sequence("q", {moves}); }; };
    const struct {
        Mistake mistake;
        const char* message;
    } cases[] = {
        {[](Scene& s) { s.Add(std::string(64, 'x')); }, "1 to 63 characters"},
        {[](Scene& s) { s.Add("b").Add("A"); }, R"("A" is already the name of an object)"},
        {[](Scene& s) { s.Import(Scene("World_Other")); }, "not loaded before"},
        {[](Scene& s) { s.Add("b:c"); }, "a colon"},
        {[](Scene& s) { s.Add("Spawns"); }, "makes the object"},
        {[](Scene& s) { s.Add("b").With("transform"); }, R"(object "b": there is no data set called "transform")"},
        {[](Scene& s) { s.Var("ninechars", 1); }, "1 to 8 characters"},
        {[](Scene& s) { s.Var("label", "text"); }, "must be a float, an integer or a bool"},
        {[](Scene& s) { s.Set("rotObj", kMe); }, "only in a script"},
        {[](Scene& s) { s.Set("rotObj", ObjectNamed("W:b")); }, R"("W:b" is not the name of an object)"},
        {[](Scene& s) { s.On("onLoad", "missing"); }, R"("missing" is not the name of a script)"},
        {[](Scene& s) { s.Add("b").Sharing("Mesh", "a"); }, "no \"Mesh\" set of its own"},
        {[](Scene& s) { s.Add("b").At(0, 0, 0).Sharing("Transform", "a"); }, "would hide"},
        {[](Scene& s) { s.CustomBlock("Transform", {}); }, "no such set"},
        {[](Scene& s) { s.With("Mesh").CustomBlock("Mesh", {}); }, "has no custom block"},
        {[](Scene& s) { s.Add("b").Add("c").AttachedTo("b"); }, R"(cannot list "b" after "c" after "b")"},
        {[](Scene& s) {
             // An object follows its children in the file, but also follows the object it is
             // attached to. Here left waits for its child b, b for right, right for its child c,
             // and c for left again, so no order exists.
             s.Add("left").Add("b").AttachedTo("right");
             s.Add("right").Add("c").AttachedTo("left");
         },
         R"(cannot list "left" after "b" after "right" after "c" after "left")"},
        {script(Set(Of("World_Later:a", "n"), 1)), "a scene that is not loaded"},
        {[](Scene& s) { s.Graph("g", {{{.links = {1}}}}); }, "no block 1"},
        {[](Scene& s) {
             // These 699 objects, the "a" that is added before the mistake and the scene's own
             // object W make 701.
             for (int i = 0; i < 699; ++i)
                 s.Add("o" + std::to_string(i));
         },
         "701 objects"},
        {script(Do("SET_MINE")), R"(W, script "b.always": there is no keyword "SET_MINE")"},
        {script(Do("RUN_SEQ")), "RUN_SEQ takes 3 to 5 parameters, not 0"},
        {script(Do("KILL_ALL", 1)), "KILL_ALL takes 0 parameters, not 1"},
        {script(Do("SET_CATEGORY_VOL", "music", 1)), "parameter 2 of SET_CATEGORY_VOL must be a float"},
        {script(Do("SET_OBJECT", My("n"), 1, 0.0f)), "must be named by Of"},
        {script(Set(My("n"), Other("n"))), "parameter 2 of SET_MY"},
        {script(Add(My("n"), Of("a", "tx"))), "must be a literal"},
        {script(Set(My("N"), 1.0f)), "taken for a float here, but for an integer"},
        {script(Of("a", "tx") > 1), "taken for an integer here, but for a float"},
        {script(Play("missing")), "not the name of a sequence"},
        {script(At(1, {})), "belong in a Timeline"},
        {script(If(Once({}), {})), "a condition is"},
        {track(Track(My("tx"), {{5, 0.0f}, {4, 1.0f}})), "out of order"},
        {track(Track(My("tx"), {{0, 0.0f}, {4, 1}})), "of different kinds"},
        {track(Track(My("tint"), {{0, Rgba(0, 0, 0)}})), "must be floats"},
    };
    for (const auto& c : cases) {
        // Making the mistake and writing the scene are one callable, so an error may come from
        // either stage.
        const auto write = [&] {
            Scene scene("W");
            // Several cases need this object: "A" collides with its name, and Of("a", "tx") needs
            // the float that its position brings.
            scene.Add("a").At(0, 0, 0);
            c.mistake(scene);
            scene.Bytes();
        };
        // Fails also when nothing is thrown or the exception has another type.
        EXPECT_THAT(write, testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(c.message)));
    }
}

}  // namespace
