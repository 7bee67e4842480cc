/*
 * Collects the description of a scene in plain lists, through methods that return an object so
 * that calls can be chained. Set names are turned into type numbers at once, and an unknown one
 * throws; names of objects, attributes and scripts are kept as text. Bytes and Uses then each run
 * a new SceneEncoder over the whole tree, which resolves and checks these names.
 */
#include "disc/formats/scene/Scene.h"

#include "disc/formats/ByteWriter.h"
#include "disc/formats/scene/SceneEncoder.h"
#include "disc/formats/scene/Vocabulary.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace disc::scene {
namespace {

std::vector<uint8_t> MatrixBlock(std::span<const float> elements)
{
    ByteWriter out;
    for (const float element : elements)
        out.F32(element);
    return out.Data();
}

}  // namespace

Object& Object::Add(std::string_view name)
{
    // The children are a std::list, so references returned earlier survive further additions,
    // which a vector would not ensure.
    m_children.push_back(Object(name));
    return m_children.back();
}

Object& Object::With(std::string_view set, const Properties& values)
{
    m_sets.push_back(TypeOf(set));
    return Set(values);
}

Object& Object::Sharing(std::string_view set, std::string_view owner)
{
    m_sharedSets.push_back({TypeOf(set), std::string(owner)});
    return *this;
}

Object& Object::CustomBlock(std::string_view set, std::vector<uint8_t> bytes)
{
    // Whether the object has this set, and whether its type reads a block, is checked when the
    // scene is encoded.
    m_blocks.push_back({TypeOf(set), std::move(bytes)});
    return *this;
}

Object& Object::Set(std::string_view attribute, Value value)
{
    m_values.push_back({std::string(attribute), std::move(value)});
    return *this;
}

Object& Object::Set(const Properties& values)
{
    // Values are appended and never replaced, so an attribute given twice is written twice, in
    // that order.
    m_values.insert(m_values.end(), values.begin(), values.end());
    return *this;
}

Object& Object::Var(std::string_view name, Value value)
{
    m_variables.push_back({std::string(name), std::move(value)});
    return *this;
}

Object& Object::At(float x, float y, float z)
{
    return Needing("Transform").Set({{"tx", x}, {"ty", y}, {"tz", z}});
}

Object& Object::At(float x, float y)
{
    return Needing("2DTransform").Set({{"2Dtx", x}, {"2Dty", y}});
}

Object& Object::Offset(const std::array<float, 16>& rows)
{
    return Needing("Transform").CustomBlock("Transform", MatrixBlock(rows));
}

Object& Object::Offset2D(const std::array<float, 9>& rows)
{
    return Needing("2DTransform").CustomBlock("2DTransform", MatrixBlock(rows));
}

Object& Object::On(std::string_view behavior, std::string_view script)
{
    m_behaviors.push_back({std::string(behavior), std::string(script)});
    return *this;
}

Object& Object::On(std::string_view behavior, const Code& code)
{
    const std::string script = m_name + "." + std::string(behavior);
    // For the object "door" and the behaviour "always" the script is called "door.always". Script
    // appends it to m_scripts, so the next line marks the right one.
    Script(script, code);
    m_scripts.back().isBehavior = true;
    return On(behavior, script);
}

Object& Object::Script(std::string_view name, const Code& code)
{
    try {
        return Graph(name, Lower(code));
    } catch (const std::invalid_argument& error) {
        // The error is thrown again with the script's name, which Lower is not given.
        throw std::invalid_argument("script " + Quoted(name) + ": " + error.what());
    }
}

Object& Object::Graph(std::string_view name, ScriptGraph graph)
{
    m_scripts.push_back({std::string(name), std::move(graph)});
    return *this;
}

Object& Object::Sequence(std::string_view name, std::vector<Track> tracks, int32_t frames)
{
    // Keys at frames 0 and 30 give a length of 30; without keys it stays 0.
    if (frames == 0)
        for (const Track& track : tracks)
            for (const Keyframe& key : track.keys)
                frames = std::max(frames, key.frame);
    m_sequences.push_back({std::string(name), std::move(tracks), frames});
    return *this;
}

int32_t Object::TypeOf(std::string_view set) const
{
    if (const SetType* type = FindSetType(set))
        return type->id;
    throw std::invalid_argument("object " + Quoted(m_name) + ": there is no data set called " + Quoted(set));
}

bool Object::Has(int32_t type) const
{
    // Shared sets do not count. Placing an object that shares a Transform therefore adds one of
    // its own, and the encoder refuses that combination.
    return std::ranges::find(m_sets, type) != m_sets.end();
}

Object& Object::Needing(std::string_view set)
{
    return Has(TypeOf(set)) ? *this : With(set);
}

Scene& Scene::Import(const Scene& global)
{
    if (global.Name() != kGlobalName || Name() == kGlobalName)
        throw std::invalid_argument(Name() + ": " + Quoted(global.Name()) + " is not loaded before this scene");
    // This stores a copy, so what is added to the global scene later is not seen here.
    m_imports.push_back(global);
    return *this;
}

std::vector<uint8_t> Scene::Bytes() const
{
    return SceneEncoder(*this).Bytes();
}

std::vector<Use> Scene::Uses() const
{
    return SceneEncoder(*this).Uses();
}

}  // namespace disc::scene
