/*
 * Holds a script's blocks in one array that is sized before any block is made, because links are
 * plain pointers into it. Init ties the script to its scene root, the Create methods hand out
 * blocks one after another, and ExecuteScript walks the graph from the blocks marked as entries.
 * Loops over the array stop at m_createdControls. Delete goes through the root's manager, so both
 * have to exist still.
 */
#include "engine/script/GScript.h"

#include "engine/core/GSceneRoot.h"
#include "engine/script/GSequence.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "engine/script/ScriptBlocks.h"
#include "platform/util/Report.h"

#include <span>
#include <utility>

namespace {

template <class Asset>
void ForgetIfOf(const GSceneRoot& root, GActionParam& param)
{
    Asset** asset = param.Get<Asset*>();
    if (asset && *asset && (*asset)->GetRoot() == &root)
        *asset = nullptr;
}

}  // namespace

GScript::GScript() = default;
GScript::~GScript() = default;

template <class Visit>
void GScript::ForEachParam(Visit visit)
{
    for (SControl& control : std::span(m_controls.data(), m_createdControls)) {
        auto* block = std::get_if<GActionBlock_VSL>(&control.block);
        if (!block)
            continue;
        for (SAction& action : block->actions) {
            for (GActionParam& param : action.params)
                visit(param);
        }
    }
}

void GScript::Init(GSceneRoot& root, std::string_view name)
{
    m_root = &root;
    m_reportedRunaway = false;
    SetEngineName(m_name, name);
}

GTweakVSL_Manager* GScript::GetParent() const
{
    return m_root->GetScriptManager();
}

void GScript::Delete()
{
    GTweakVSL_Manager& manager = *GetParent();
    // Running timelines point straight into m_controls, so they go before the blocks do. A
    // timeline pass that is under way ends as well.
    manager.GetActionRegistry()->Reset_ForScene(this);
    for (SControl& control : std::span(m_controls.data(), m_createdControls))
        manager.DeleteControl(SControlLink{&control});
    m_controls = {};
    m_createdControls = 0;
}

template <class Block>
Block* GScript::CreateBlock(bool entry, SControlLink* outLink, Block block)
{
    SControl* control = NextUnused(m_controls, m_createdControls);
    if (!control)
        return nullptr;
    *control = {.block = std::move(block), .script = this, .entry = entry};
    if (outLink)
        *outLink = {control};
    return &std::get<Block>(control->block);
}

GActionBlock_VSL* GScript::CreateActionBlock(bool entry, SControlLink* outLink)
{
    return CreateBlock(entry, outLink, GActionBlock_VSL{});
}

GTimeline_VSL* GScript::CreateTimeline(bool entry, SControlLink* outLink)
{
    // The block keeps the registry that the manager has at this moment, so SetActionRegistry has
    // to come before scripts are read.
    return CreateBlock(entry, outLink, GTimeline_VSL{.registry = GetParent()->GetActionRegistry(), .script = this});
}

GNameBlock_VSL* GScript::CreateNameBlock(bool entry, SControlLink* outLink)
{
    return CreateBlock(entry, outLink, GNameBlock_VSL{});
}

GForEvery_VSL* GScript::CreateForEvery(bool entry, SControlLink* outLink)
{
    return CreateBlock(entry, outLink, GForEvery_VSL{});
}

GSplitter_VSL* GScript::CreateSplitter(bool entry, SControlLink* outLink)
{
    return CreateBlock(entry, outLink, GSplitter_VSL{});
}

bool GScript::ExecuteScript(GObject* my, GObject* other)
{
    // Taken before the first entry runs, so that an object removed by one entry's actions reaches
    // the next entry as null and not as a stale pointer.
    const GObjectRef myRef = my;
    const GObjectRef otherRef = other;
    bool result = false;
    for (SControl& control : std::span(m_controls.data(), m_createdControls)) {
        // An entry is followed even after an earlier one answered true. Outside a run each entry
        // gets a step budget of its own; when an action calls this, they all spend the budget of
        // the run around it.
        if (control.entry)
            result |= SControlLink{&control}.FollowLink(myRef, otherRef);
    }
    return result;
}

void GScript::ForgetAssetsOf(const GSceneRoot& root)
{
    ForEachParam([&](GActionParam& param) {
        ForgetIfOf<GScript>(root, param);
        ForgetIfOf<GSequence>(root, param);
    });
}

void GScript::ReportRunaway()
{
    if (!std::exchange(m_reportedRunaway, true))
        Report("script %s:%s runs without end and was stopped", m_root->GetName(), m_name);
}
