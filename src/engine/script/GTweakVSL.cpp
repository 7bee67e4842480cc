/*
 * Finds actions by keyword in an open-addressed hash table, and plays timelines from a fixed list.
 * AddActiveTimeLine fills the list; Update moves its entries on and follows the links of the keys
 * that are due. Those links run script blocks, which may start timelines or reset them in the
 * middle of a pass, and m_aborted is how Reset_ForScene tells that pass to stop.
 */
#include "engine/script/GTweakVSL.h"

#include "engine/core/GObject.h"
#include "engine/script/GScript.h"
#include "engine/script/ScriptBlocks.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/IDesignLayer.h"
#include "engine/services/IMidLayer.h"
#include "platform/util/Saturate.h"

#include <cstdio>

GTweakVSL g_actionRegistry;

void GTweakVSL::Init()
{
    RegisterActions(g_conditionActions);
}

void GTweakVSL::RegisterAction(const char* name, GActionFunc handler)
{
    const int32_t home = HomeSlot(name);
    for (int32_t step = 0; step < kMaxCommands; ++step) {
        // The search wraps round: from home slot 2047 the next one tried is 0.
        GVSLCommand& slot = m_commands[(home + step) % kMaxCommands];
        if (!slot.name) {
            slot = {name, handler};
            ++m_commandCount;
            return;
        }
    }
}

void GTweakVSL::RegisterActions(GActionTable table)
{
    for (const GVSLCommand& command : table)
        RegisterAction(command.name, command.handler);
}

const GVSLCommand* GTweakVSL::GetCommand(std::string_view name) const
{
    const int32_t home = HomeSlot(name);
    int32_t compared = 0;
    // An empty slot does not end the search. It ends once as many names have been compared as the
    // table holds.
    for (int32_t step = 0; step < kMaxCommands && compared < m_commandCount; ++step) {
        const GVSLCommand& slot = m_commands[(home + step) % kMaxCommands];
        if (!slot.name)
            continue;
        if (EngineNamesMatch(slot.name, name))
            return &slot;
        ++compared;
    }
    return nullptr;
}

int32_t GTweakVSL::HomeSlot(std::string_view name)
{
    // The mask keeps the low eleven bits, which works because kMaxCommands is a power of two.
    return static_cast<int32_t>(RegistryNameHash(name) & (kMaxCommands - 1));
}

bool GTweakVSL::AddActiveTimeLine(const GTimeline_VSL& timeline, GObject* my, GObject* other)
{
    if (timeline.attribs & GTimeline_VSL::kOncePerObject) {
        for (const STimeLine_Link& active : m_timelines) {
            // Two nulls match as well, so a start without an object is refused while an entry runs
            // whose MY is null or has become null.
            if (active.timeline == &timeline && active.my == my)
                return false;
        }
    }
    if (m_timelines.Append({.timeline = &timeline, .my = my, .other = other}))
        return true;

    char line[256];
    std::snprintf(line, sizeof line, "No room for a timeline of %s on %s\n",
                  timeline.script ? timeline.script->GetName() : "no script", my ? my->GetName() : "no object");
    IMidLayer::connectToDesignLayer().PrintToErrorLog(line);
    return false;
}

void GTweakVSL::Update(float dt, const GObject* onlyUnder)
{
    m_aborted = false;

    // Keys may start more timelines. Counting the visits keeps one that starts itself from prolonging the pass.
    int32_t index = -1;
    for (int32_t left = m_timelines.GetCount(); left > 0; --left) {
        STimeLine_Link& active = *m_timelines.GetNext(index);
        const GObject* my = active.my;
        if (onlyUnder && !(my && (my == onlyUnder || my->InZone(onlyUnder))))
            continue;

        active.frame += kFramesPerSecond * dt;
        FireDueKeys(active);
        // After a reset `active` may no longer be in the list, so it must not be touched from here
        // on.
        if (m_aborted)
            return;

        active.previousFrame = active.frame;
        if (Saturate(active.frame) >= active.timeline->numFrames)
            m_timelines.RemoveAt(index);
    }
}

void GTweakVSL::FireDueKeys(const STimeLine_Link& active) const
{
    // Keys are taken in file order, so one that is listed behind a later one may miss its window. Scenes rely on it.
    for (const SControlLink_Key& key : active.timeline->keys) {
        const auto frame = static_cast<float>(key.frame);
        if (frame > active.frame)
            return;
        // A key at frame 10 with window 3 fires in passes that begin before frame 12: in steps of
        // one frame, those that reach 10, 11 and 12. With window 1 it fires once. The initial
        // previousFrame of -1 lets a key at frame 0 fire.
        if (active.previousFrame < frame + static_cast<float>(key.window) - 1.0f)
            key.link.FollowLink(active.my, active.other);
        if (m_aborted)
            return;
    }
}

void GTweakVSL::Reset_ForScene(const GScript* script)
{
    m_timelines.RemoveIf([&](const STimeLine_Link& active) { return !script || active.timeline->script == script; });
    m_aborted = true;
}

void GTweakVSL::FixTimelineObjects(const GObject& object)
{
    for (STimeLine_Link& active : m_timelines) {
        // Once MY is null, updates limited to what lies under one object pass the timeline over.
        if (active.my == &object)
            active.my = nullptr;
        if (active.other == &object)
            active.other = nullptr;
    }
}
