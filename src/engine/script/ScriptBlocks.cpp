/*
 * Walks a script's graph by recursion: FollowLink runs the block behind a link, the block follows
 * its own links in turn, and the answer comes back through the same calls. RunStep counts each
 * link on the way and stops a run that goes too deep or takes too many steps. MY and OTHER travel
 * as references, because actions may remove them at any step.
 */
#include "engine/script/ScriptBlocks.h"

#include "engine/core/GObject.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GScript.h"
#include "engine/script/GTweakVSL.h"

#include <algorithm>

namespace {

/// Counts a link against the limits of its run for as long as it is being followed.
class RunStep {
public:
    explicit RunStep(GScript& script)
    {
        // Depth 0 means a new run with a fresh budget. A script run from inside an action is
        // deeper than that and shares the budget, and the stop, of the run around it.
        if (m_depth++ == 0) {
            m_steps = 0;
            m_stopped = false;
        }
        if (!m_stopped && (m_depth > SControlLink::kMaxDepth || ++m_steps > SControlLink::kMaxSteps)) {
            m_stopped = true;
            script.ReportRunaway();
        }
    }

    RunStep(const RunStep&) = delete;
    RunStep& operator=(const RunStep&) = delete;
    ~RunStep() { --m_depth; }

    static bool IsRunStopped() { return m_stopped; }

private:
    static inline int32_t m_depth = 0;
    static inline int32_t m_steps = 0;
    static inline bool m_stopped = false;
};

struct RunBlock {
    bool operator()(GActionBlock_VSL& block) const { return block.ExecuteBlock(my, other); }
    bool operator()(GTimeline_VSL& block) const { return block.registry->AddActiveTimeLine(block, my, other); }
    bool operator()(GNameBlock_VSL& block) const { return block.ExecuteBlock(my, other); }
    bool operator()(GForEvery_VSL& block) const { return block.ExecuteLoop(my, other); }
    bool operator()(GSplitter_VSL& block) const { return block.ExecuteSplitter(my, other); }

    GObjectRef my;
    GObjectRef other;
};

/// Visits at most as many objects as the list of `owner` holds now. A visit may change the list or remove its owner.
template <class List, class Visit>
void VisitObjects(GObjectRef owner, List& objects, Visit visit)
{
    int32_t index = -1;
    for (int32_t left = objects.GetCount(); left > 0 && owner; --left) {
        GObject** object = objects.GetNext(index);
        if (!object)
            return;
        visit(**object);
    }
}

template <class Visit>
void VisitCarriedObjects(GObject& subject, Visit visit)
{
    const GObjectRef owner = &subject;
    VisitObjects(owner, subject.GetChildren(), [&](GObject& child) {
        // VisitObjects tests the owner before each visit, so `subject` still exists here. A listed
        // child whose parent is another object is passed over.
        if (child.GetParent() == &subject)
            visit(child);
    });
    VisitObjects(owner, subject.GetAttached(), visit);
}

}  // namespace

bool SControlLink::FollowLink(GObjectRef my, GObjectRef other) const
{
    if (!target)
        return true;
    const RunStep step(*target->script);
    return !RunStep::IsRunStopped() && std::visit(RunBlock{my, other}, target->block);
}

bool GActionBlock_VSL::ExecuteBlock(GObjectRef my, GObjectRef other)
{
    if (!armed)
        return false;

    // An And block starts at true and ends at the first false; an Or block starts at false and
    // ends at the first true. Commands answer true, so in an Or block nothing after one runs.
    const bool deciding = attribs & kOr;
    bool outcome = !deciding;
    for (const SAction& action : actions) {
        if (!action.command)
            continue;
        outcome = action.command->handler({action.params, my, other});
        // Leaves before the flags and exits below, so a stopped run does not disarm the block.
        if (RunStep::IsRunStopped())
            return false;
        if (outcome == deciding)
            break;
    }

    // Done before the exit is followed, so a path that leads back here finds the block disarmed
    // already.
    if (attribs & (outcome ? kDisarmOnTrue : kDisarmOnFalse))
        armed = false;
    const SControlLink& exit = outcome ? trueLink : falseLink;
    return exit.target ? exit.FollowLink(my, other) : outcome;
}

bool GTimeline_VSL::CreateKey(bool sort, const SControlLink_Key& key)
{
    SControlLink_Key* created = NextUnused(keys, createdKeys);
    if (!created)
        return false;
    *created = key;
    // Stable, so keys on the same frame keep the order of their creation. FireDueKeys stops at the
    // first key that is still ahead.
    if (sort)
        std::stable_sort(keys.begin(), created + 1, [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

bool GNameBlock_VSL::ExecuteBlock(GObjectRef my, GObjectRef other) const
{
    return link.target && link.FollowLink(my, other);
}

bool GForEvery_VSL::ExecuteLoop(GObjectRef my, GObjectRef other) const
{
    const bool overMy = attribs & kOverMy;
    const auto loop = [&](GObject& relative) {
        overMy ? loopLink.FollowLink(&relative, other) : loopLink.FollowLink(my, &relative);
    };

    // MY wins when both flags are set, and children win over the parent. The answers of the loop
    // are dropped: the result is that of continueLink, which is followed even without a subject.
    if (GObject* subject = overMy ? my.Get() : attribs & kOverOther ? other.Get() : nullptr) {
        if (attribs & kChildren)
            VisitCarriedObjects(*subject, loop);
        else if (attribs & kParent && subject->GetParent())
            loop(*subject->GetParent());
    }
    return continueLink.FollowLink(my, other);
}

bool GSplitter_VSL::ExecuteSplitter(GObjectRef my, GObjectRef other) const
{
    bool result = false;
    for (const SControlLink& link : links) {
        // FollowLink answers true for a link without a target, which would make the whole result
        // true.
        if (link.target)
            result |= link.FollowLink(my, other);
    }
    return result;
}
