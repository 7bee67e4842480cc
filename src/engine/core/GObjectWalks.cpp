// The walks over an object's subtree: update, render, load and unload.

#include "engine/core/GObject.h"
#include "engine/script/GScript.h"

#include <utility>

namespace {

/// Objects further below the start of an update or render walk are left out.
constexpr int kMaxDepth = 256;

/// The render pass that draws sky objects wherever they are.
constexpr int32_t kSkyPass = 1;

}  // namespace

// A visit may add and remove entries, so each is searched for afresh, and no more are taken than there were at first.
template <class List, class Visit>
bool GObject::VisitEntries(List& list, Visit visit)
{
    const uint32_t serial = m_serial;
    int32_t index = -1;
    for (int32_t left = list.GetCount(); left > 0; --left) {
        auto* entry = list.GetNext(index);
        if (!entry)
            break;
        visit(*entry);
        if (m_serial != serial)
            return false;
    }
    return true;
}

void GObject::RunBuiltIn(BuiltInBehavior behavior)
{
    if (GScript* script = m_behaviors.GetAt(behavior)->script)
        script->ExecuteScript(this, nullptr);
}

struct GObject::UpdateWalk {
    void Visit(GObject& object, int depth) const
    {
        if (!object.m_active || object.m_lastUpdate == time || depth == kMaxDepth)
            return;
        object.m_lastUpdate = time;

        const auto child = [&](GObject* next) {
            if (!next->m_overrideParent)
                Visit(*next, depth + 1);
        };
        const auto attached = [&](GObject* next) { Visit(*next, depth + 1); };
        if (UpdateSets(object) && object.VisitEntries(object.m_children, child) &&
            object.VisitEntries(object.m_attached, attached))
            object.RunBuiltIn(kAlways);
    }

    /// False if the object was removed, or lost a set that was still due.
    bool UpdateSets(GObject& object) const
    {
        int32_t due = object.m_sets.GetCount();
        const bool alive = object.VisitEntries(object.m_sets, [&](GDataSet& set) {
            --due;
            if (const auto update = set.callbacks->Update)
                update(object, set.Resolve(), dt, time, flag);
        });
        return alive && due == 0;
    }

    float dt;
    SEngineTime time;
    bool flag;
};

struct GObject::RenderWalk {
    void Visit(GObject& object, int depth) const
    {
        if (!object.m_active || object.HasFlag(GObjectFlag::Hidden) || depth == kMaxDepth)
            return;
        if (object.m_sky && pass != kSkyPass && !forceSky)
            return;

        const auto set = [&](GDataSet& next) {
            if (const auto render = next.callbacks->Render)
                render(object, next, list, frustum, pass, false);
        };
        const auto child = [&](GObject* next) {
            if (!next->m_overrideParent)
                Visit(*next, depth + 1);
        };
        const auto attached = [&](GObject* next) {
            // Its "objPrnt" was cleared from outside, as when scopes drop their links: it is drawn here one last time.
            if (next->m_overrideParent != &object)
                next->LeaveHolder();
            Visit(*next, depth + 1);
        };
        if (object.VisitEntries(object.m_sets, set) && object.VisitEntries(object.m_children, child))
            object.VisitEntries(object.m_attached, attached);
    }

    IRenderingList& list;
    const GFrustum& frustum;
    int32_t pass;
    bool forceSky;
};

void GObject::Update(float dt, SEngineTime time, bool flag)
{
    UpdateWalk{dt, time, flag}.Visit(*this, 0);
}

void GObject::Render(IRenderingList& list, const GFrustum& frustum, int32_t pass, bool forceSky)
{
    RenderWalk{list, frustum, pass, forceSky}.Visit(*this, 0);
}

void GObject::OnLoad()
{
    RunBuiltIn(kOnLoad);
    VisitEntries(m_children, [](GObject* child) { child->OnLoad(); });
}

void GObject::OnUnload()
{
    if (!m_active || std::exchange(m_unloaded, true))
        return;
    RunBuiltIn(kOnUnload);
    VisitEntries(m_children, [](GObject* child) { child->OnUnload(); });
}
