#include "engine/script/GScript.h"

#include "engine/core/GSceneRoot.h"
#include "engine/script/GSequence.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/ScriptBlocks.h"
#include "platform/util/Report.h"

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
    for (SControl& control : m_controls) {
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

void GScript::Delete()
{
    g_actionRegistry.Reset_ForScene(this);
    ForEachParam([this](GActionParam& param) {
        if (char** text = param.Get<char*>())
            m_root->DestroyString(*text);
    });
    m_controls = {};
}

bool GScript::ExecuteScript(GObject* my, GObject* other)
{
    const GObjectRef myRef = my;
    const GObjectRef otherRef = other;
    bool result = false;
    for (SControl& control : m_controls) {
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
