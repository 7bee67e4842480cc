/*
 * Script commands for objects that ride splines. Two act on MY and do nothing when it has no
 * spline binding; the third reaches the riders in every pool. All answer true, whether or not they
 * found a rider.
 */
#include "engine/objects/spline/GSplineBound.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"

namespace {

/// The side to which MY is to branch.
bool action_Change_Splines(const GActionCall& call)
{
    if (GFn_SplineBound rider{call.My()})
        rider.ChangeSplines(call.Enum<GBranchSide>(0));
    return true;
}

bool action_Reset_Branches(const GActionCall& call)
{
    if (GFn_SplineBound rider{call.My()})
        rider.ResetBranches();
    return true;
}

bool action_Reset_SplineBounds(const GActionCall&)
{
    // Nothing moves here: each rider in each pool only has its flag set.
    for (auto& pool : g_splineBounds) {
        for (GSplineBound& rider : pool)
            rider.reset = true;
    }
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"CHANGE_SPLINES", action_Change_Splines},
    {"SET_TO_CENTER", action_Reset_Branches},
    {"RESET_SPLINEBOUNDS", action_Reset_SplineBounds},
};

}  // namespace

constexpr GActionTable g_splineActions = kActions;
