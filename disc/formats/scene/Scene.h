#pragma once

#include "disc/formats/scene/ScriptGraph.h"
#include "disc/formats/scene/Track.h"

#include <array>
#include <list>

/// The writer of scene script files. A scene is described as a tree of objects:
///
///     Scene scene("World_Hall");
///     Object& door = scene.Add("door").With("Transform", {{"tx", 4.0f}}).Var("open", false);
///     door.Add("handle").At(0.4f, 1, 0);
///     door.Sequence("swing", {Track(door["ry"], {{0, 0.0f}, {30, 90.0f}}).Eased()});
///     door.On("always", {
///         If(All({My("open") == false, Ask("IF_BUTTON_PRESSED", 4)}), {Set(My("open"), true), Play("swing")}),
///     });
///
/// Names may be used before they are defined. What the engine would misread is refused, with a std::invalid_argument
/// that says where and why.
namespace disc::scene {

struct Property {
    std::string name;
    Value value;
};
using Properties = std::vector<Property>;

struct Point2D {
    float x, y;
};

/// One column of a Table.
struct TableColumn {
    int32_t width;
    std::string name;             ///< of the database's column
    std::string secondName = {};  ///< any text here keeps the column empty
};

/// A script of the same scene that runs when an animation reaches a frame, with the animated object as kMe.
struct AnimationTag {
    int32_t frame;
    std::string script;
    int32_t frameCount = 0;  ///< for how long it then goes on running in every update
};

struct TaggedAnimation {
    std::string name;
    std::vector<AnimationTag> tags;
};

/// One scene object. References to objects stay valid while their scene lives.
class Object {
public:
    const std::string& Name() const { return m_name; }
    Attribute operator[](std::string_view attribute) const { return Of(m_name, attribute); }

    /// Adds a child and returns it. Names are unique in a scene, whatever their case.
    Object& Add(std::string_view name);

    /// Adds a data set, by its set name, and gives values to its attributes. Sets update in the order they are added.
    Object& With(std::string_view set, const Properties& values = {});
    /// Uses another object's set instead of one of its own. Two objects that share a transform need the same parent,
    /// or each puts it where the other would not. The set's values, and tracks that name an object, go to the owner.
    Object& Sharing(std::string_view set, std::string_view owner);
    /// Gives one of the object's sets its custom block, in the layout of that set's type.
    Object& CustomBlock(std::string_view set, std::vector<uint8_t> bytes);

    /// Gives values to attributes that the object has from its sets, or from birth.
    Object& Set(std::string_view attribute, Value value);
    Object& Set(const Properties& values);
    /// Creates an attribute: a float, an integer or a bool.
    Object& Var(std::string_view name, Value value);

    /// These place the object, and add its Transform or 2DTransform set if it has none yet.
    Object& At(float x, float y, float z);
    Object& At(float x, float y);
    Object& Offset(const std::array<float, 16>& rows);
    Object& Offset2D(const std::array<float, 9>& rows);

    /// Adds a QuadShape set: a rectangle in the object's own units, or any four corners, clockwise from the top left.
    Object& Quad(float left, float top, float width, float height, const Properties& values = {});
    Object& Quad(const std::array<Point2D, 4>& corners, const Properties& values = {});
    /// Adds a Text set, which is laid out in the object's quad. Give the quad a "shpalph" of 0 to see the text alone.
    Object& Text(std::string_view block, std::string_view key, const Properties& values = {});
    /// Adds a Table set, whose "numcols" follows from the columns.
    Object& Table(const std::vector<TableColumn>& columns, const Properties& values = {});
    /// Adds an AnimTagSet set, whose tags run for every object that plays these animations of the library.
    Object& AnimationTags(std::string_view library, std::vector<TaggedAnimation> animations);

    Object& Inactive() { return Set("objActv", false); }
    /// Makes the object follow another one than its parent. Its pose is then relative to that one.
    Object& AttachedTo(std::string_view carrier) { return Set("objPrnt", ObjectNamed(carrier)); }

    /// Binds a behaviour to a named script, or to a script of its own, called "object.behaviour".
    Object& On(std::string_view behavior, std::string_view script);
    Object& On(std::string_view behavior, const Code& code);

    // Scripts and sequences belong to the whole scene, whichever object they are defined on. That object only decides
    // their asset zone: the child of the scene that it is or lies under, if that has an AssetZone set, and otherwise
    // one that the writer adds as the scene's last child, "SceneAssets".
    Object& Script(std::string_view name, const Code& code);
    Object& Graph(std::string_view name, ScriptGraph graph);
    /// With no length given, the sequence ends at its last key.
    Object& Sequence(std::string_view name, std::vector<Track> tracks, int32_t frames = 0);

protected:
    explicit Object(std::string_view name) : m_name(name) {}

private:
    friend class SceneIndex;
    friend class SceneEncoder;

    struct SharedSet {
        int32_t type;
        std::string owner;
    };
    struct SetBlock {
        int32_t type;
        std::vector<uint8_t> bytes;
    };
    struct Behavior {
        std::string name;
        std::string script;
    };
    struct NamedScript {
        std::string name;
        ScriptGraph graph;
        bool isBehavior = false;  ///< so it runs with this object as kMe
    };
    struct NamedSequence {
        std::string name;
        std::vector<Track> tracks;
        int32_t frames;
    };

    int32_t TypeOf(std::string_view set) const;
    bool Has(int32_t type) const;
    Object& Needing(std::string_view set);

    std::string m_name;
    std::list<Object> m_children;
    std::vector<int32_t> m_sets;
    std::vector<SharedSet> m_sharedSets;
    std::vector<SetBlock> m_blocks;
    Properties m_variables;
    Properties m_values;
    std::vector<Behavior> m_behaviors;
    std::vector<NamedScript> m_scripts;
    std::vector<NamedSequence> m_sequences;
};

/// One place where a scene relies on an attribute or a behaviour of a known object. Which ones a data set brings is
/// known only to the running engine, so it is the tests that check these.
struct Use {
    std::string where;
    std::string object;  ///< "Scene:name"
    std::string name;
    bool isBehavior = false;
    Value::Kind kind = Value::Kind::Attribute;  ///< what it is taken for; Attribute when any kind will do
    size_t textLength = 0;                      ///< of a text that it is given
    bool beforeSharing = false;                 ///< looked up so early that one of a shared set is not found
};

/// A scene, which is also its own root object.
class Scene : public Object {
public:
    static constexpr std::string_view kGlobalName = "G_Start";

    /// The name is the file's: "G_Start", or "World_" and a name from the scene table.
    explicit Scene(std::string_view name) : Object(name) {}

    /// Lets plain names refer to what "G_Start" holds by now. No other scene is loaded before this one.
    Scene& Import(const Scene& global);

    /// The file's place under the disc's data folder.
    std::string Path() const { return "Scripts/" + Name() + ".blo"; }
    std::vector<uint8_t> Bytes() const;
    std::vector<Use> Uses() const;

private:
    friend class SceneIndex;

    std::vector<Scene> m_imports;
};

}  // namespace disc::scene
