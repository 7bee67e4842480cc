/*
 * Loads scenes from the test disc and holds each against what its description relies on. Load goes
 * through LoadUnchecked, then turns every line from FindMisuses into a test failure. The lookups
 * search the loaded scopes by name and throw when no object or script matches, so a misspelt one
 * cannot pass for a real answer.
 */
#include "tests/support/engine/TestScene.h"

#include "engine/core/loading/GLoadScene.h"
#include "engine/core/loading/GSceneReference.h"
#include "engine/script/GScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

using disc::scene::Scene;
using disc::scene::Use;

namespace {

using Kind = disc::scene::Value::Kind;

// Folds the engine's attribute types into the coarser kinds of a scene description. Both colour
// types become Color, and a type without a case of its own counts as Int.
Kind KindOf(const GAttribute& attribute)
{
    switch (attribute.GetKind()) {
    case GAttributeType::Float:
        return Kind::Float;
    case GAttributeType::Text:
        return Kind::Text;
    case GAttributeType::Color:
    case GAttributeType::VectorColor:
        return Kind::Color;
    case GAttributeType::Object:
        return Kind::Object;
    case GAttributeType::Sequence:
        return Kind::Sequence;
    default:
        return Kind::Int;
    }
}

/// Empty when all is well.
std::string Complaint(const Use& use, const GObject& object)
{
    // For a behaviour, being there is the whole check; the rest concerns attributes.
    if (use.isBehavior)
        return object.GetBehavior(use.name) ? "" : "is no behaviour";
    const GAttribute* attribute = object.GetAttribute(use.name);
    if (!attribute)
        return "is no attribute";
    if (use.beforeSharing && attribute->flags & kAttributeShared)
        return "is shared too late for this: name the set's owner";
    // Kind::Attribute asks only that the attribute exists, so its type is not compared.
    if (use.kind != Kind::Attribute && !AreAlike(use.kind, KindOf(*attribute)))
        return std::string("is ") + Describe(KindOf(*attribute)) + ", not " + Describe(use.kind);
    // A text that fills the capacity exactly still passes: with room for 32 characters, 32 are
    // fine and 33 are not.
    if (use.textLength > attribute->value.GetTextCapacity())
        return "holds only " + std::to_string(attribute->value.GetTextCapacity()) + " characters";
    return "";
}

}  // namespace

std::vector<std::string> FindMisuses(const Scene& scene)
{
    std::vector<std::string> lines;
    for (const Use& use : scene.Uses()) {
        const GObject* object = GSceneReference(*g_pWorldRoot, use.object).Object();
        // Each use gives one line at most, since the first check that fails supplies the
        // complaint.
        const std::string complaint = object ? Complaint(use, *object) : "belongs to an object that is not loaded";
        if (!complaint.empty())
            lines.push_back(use.where + ": " + use.object + "." + use.name + " " + complaint);
    }
    return lines;
}

TestScene::TestScene(const Scene& scene, host::Settings settings) : TestEngine(std::move(settings))
{
    Load(scene);
}

void TestScene::Write(std::string_view name, std::span<const uint8_t> bytes)
{
    data.Write(Scene(name).Path(), bytes);
}

void TestScene::Load(const Scene& scene)
{
    LoadUnchecked(scene);
    for (const std::string& line : FindMisuses(scene))
        ADD_FAILURE() << line;
}

void TestScene::LoadUnchecked(const Scene& scene)
{
    const GScope scope = scene.Name() == Scene::kGlobalName ? GScope::Global : GScope::World;
    // The file has to be on the disc before GLoadScene asks for it by name. The reset in between
    // empties the scope, so the new scene replaces the old one instead of joining it.
    Write(scene);
    GReset(scope);
    EXPECT_TRUE(GLoadScene(scope, scene.Name()));
}

GObject& TestScene::Obj(std::string_view name)
{
    // The order matters for names used twice: an object of the World hides one of the Global
    // scene, which in turn hides a spawnable one.
    for (const GSceneRoot* root : {g_pWorldRoot, g_pGlobalRoot, g_pSpawnableRoot}) {
        if (GObject* object = root->GetObj(name))
            return *object;
    }
    throw std::out_of_range("there is no object called " + std::string(name));
}

float TestScene::Float(std::string_view object, std::string_view attribute)
{
    return Obj(object).GetAttributeVal_Float(attribute);
}

int32_t TestScene::Int(std::string_view object, std::string_view attribute)
{
    return Obj(object).GetAttributeVal_Int(attribute);
}

bool TestScene::Execute(std::string_view script, GObject* my, GObject* other)
{
    // Here too the World comes first, but spawnable objects' scope is not searched.
    for (const GSceneRoot* root : {g_pWorldRoot, g_pGlobalRoot}) {
        if (GScript* found = root->GetScript(script))
            return found->ExecuteScript(my, other);
    }
    throw std::out_of_range("there is no script called " + std::string(script));
}
