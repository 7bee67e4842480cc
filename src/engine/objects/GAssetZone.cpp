#include "engine/objects/GAssetZone.h"

#include "engine/core/GSceneRoot.h"

namespace {

void GAssetZone_Register(GObject& object, GDataSet& set)
{
    GFn_AssetZone(object, set).Register();
}

}  // namespace

// The record's destructor frees the lists, so there is nothing for a Destroy callback to do.
const GDataSetCallbacks GAssetZone::m_callbacks = {
    .Register = GAssetZone_Register,
    .GetPriority = GFn_AssetZone::GetPriority,
};

void GFn_AssetZone::Register()
{
    const AllocHooks& hooks = Object().GetRoot()->GetHooks();
    GAssetZone& zone = Data();
    const auto prepare = [&hooks](auto& list) {
        list.Init(hooks);
        list.Create();
    };
    prepare(zone.sequences);
    prepare(zone.sequenceSets);
    prepare(zone.scripts);
    prepare(zone.scriptSets);
}

bool GFn_AssetZone::HasSequence(const GSequence* sequence) const
{
    for (const GSequence* held : Data().sequences) {
        if (held == sequence)
            return true;
    }
    return false;
}
