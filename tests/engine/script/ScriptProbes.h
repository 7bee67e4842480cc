#pragma once

// Actions of the tests' own, which show what a script did and in which order.

#include "engine/script/GActionCall.h"
#include "engine/script/GTweakVSL.h"
#include "tests/support/engine/TestScene.h"

#include <string>
#include <utility>

namespace probes {

inline std::string g_trace;

/// What the probes have written since the last call.
inline std::string TakeTrace()
{
    return std::exchange(g_trace, {});
}

inline std::string NameOf(const GObject* object)
{
    return object ? object->GetName() : "-";
}

inline constexpr GVSLCommand kActions[] = {
    {"MARK",
     [](const GActionCall& call) {
         g_trace += call.Text(0);
         return call.Bool(1);
     }},
    {"WHO",
     [](const GActionCall& call) {
         g_trace += "(" + NameOf(call.My()) + "," + NameOf(call.Other()) + ")";
         return true;
     }},
    {"REMOVE",
     [](const GActionCall& call) {
         if (GObject* object = call.Object(0))
             object->GetRoot()->RemoveObject(object, GOrphans::Remove, GSlotLists::Release);
         return true;
     }},
    {"DROP_TIMELINES",
     [](const GActionCall&) {
         g_actionRegistry.Reset_ForScene(nullptr);
         return true;
     }},
};

/// Writes the text, and gives the answer.
inline disc::scene::Statement Mark(const char* text, bool answer = true)
{
    return disc::scene::Unchecked("MARK", text, answer);
}

/// Writes "(MY,OTHER)".
inline disc::scene::Statement Who()
{
    return disc::scene::Unchecked("WHO");
}

/// Removes an object and its children at once.
inline disc::scene::Statement Remove(const disc::scene::Value& object)
{
    return disc::scene::Unchecked("REMOVE", object);
}

/// A TestScene that knows the probes, and whose scenes may misuse attributes.
class ProbedScene : public TestScene {
public:
    ProbedScene()
    {
        g_trace.clear();
        g_actionRegistry.RegisterActions(kActions);
    }

    explicit ProbedScene(const disc::scene::Scene& scene) : ProbedScene() { LoadUnchecked(scene); }
};

}  // namespace probes
