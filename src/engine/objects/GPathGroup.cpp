/*
 * Loads a graph of waypoints from a scene file's block and lets one group be switched on in place
 * of the others. Registering creates the lists with no room, and the block then sizes the nodes
 * and both search lists alike. The nodes are read in full before their links, in the order of the
 * block. After that, a change of the active attribute is all that Update reacts to.
 */
#include "engine/objects/GPathGroup.h"

#include "platform/util/ReadFields.h"

namespace {

// A name of 16 bytes, a value of 4 and three coordinates of 4 each.
constexpr size_t kNodeSize = 32;
constexpr size_t kLinkSize = 4;

// The reads follow the order of the file. Only a position is stored there, so the node's axes stay
// those of the identity.
SPathNode ReadNode(ByteReader& in)
{
    SPathNode node;
    ReadName(in, node.name);
    node.value = in.I32();
    node.transform.Position() = ReadVector3(in);
    return node;
}

void ReadLinks(ByteReader& in, SPathNode& node, int32_t nodeCount)
{
    // Links beyond the eighth are still read, so that the next node's group starts at the right
    // place: of 10 links, 8 are kept and 2 skipped.
    for (int32_t left = in.Count(kLinkSize); left > 0; --left) {
        const int32_t target = in.I32();
        // A target outside the group keeps its slot but leads nowhere. With 4 nodes, 0 to 3 are
        // valid and 4 becomes kNoTarget.
        if (node.linkCount < SPathNode::kMaxLinks)
            node.links[node.linkCount++] = {target >= 0 && target < nodeCount ? target : SPathLink::kNoTarget};
    }
}

void GPathGroup_Register(GObject& object, GDataSet& set)
{
    GFn_PathGroup(object, set).Register();
}

void GPathGroup_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_PathGroup(object, set).Update();
}

/// The graph is for a game to steer by: nothing of it is seen.
bool GPathGroup_Render(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

void GPathGroup_Destroy(GObject& object, GDataSet& set)
{
    GFn_PathGroup(object, set).Destroy();
}

void GPathGroup_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_PathGroup(object, set).HandleCustomTag(tag);
}

int32_t GPathGroup_GetPriority()
{
    return GFn_PathGroup::GetPriority();
}

}  // namespace

const GDataSetCallbacks GPathGroup::m_callbacks = {
    .Register = GPathGroup_Register,
    .Update = GPathGroup_Update,
    .Render = GPathGroup_Render,
    .GetPriority = GPathGroup_GetPriority,
    .Destroy = GPathGroup_Destroy,
    .HandleCustomTag = GPathGroup_HandleCustomTag,
};

void GFn_PathGroup::Register()
{
    Reserve(0);
    Data().activeIndex = Bind("ptactiv", Data().active);
}

void GFn_PathGroup::Update()
{
    // Only switching on has an effect on other groups. Switching off leaves no group chosen in its
    // place.
    if (TakeChanged(Data().activeIndex) && Data().active)
        Activate();
}

void GFn_PathGroup::HandleCustomTag(const GCustomTag& tag)
{
    if (!tag.readFrom)
        return;
    ByteReader& in = *tag.readFrom;

    // A second block for the group starts it afresh: with the earlier nodes kept, a link group would be read for each
    // of them too, past the end of this block.
    auto& nodes = Data().nodes;
    nodes.Clear();
    const int32_t count = in.Count(kNodeSize);
    if (!in.Require(Reserve(count), "the contents do not fit in memory"))
        return;
    while (nodes.GetCount() < count)
        nodes.Append(ReadNode(in));
    // Needs a second pass, because the link groups follow the last node. The total is passed along
    // to check the targets.
    for (SPathNode& node : nodes)
        ReadLinks(in, node, count);
}

void GFn_PathGroup::Destroy()
{
    GPathGroup& group = Data();
    group.nodes.Destroy();
    group.priorityLinks.Destroy();
    group.links.Destroy();
}

void GFn_PathGroup::Activate()
{
    for (auto& pool : g_pathgroups) {
        // One comparison does both jobs: it is true for this group alone, in whichever pool it
        // lies.
        for (GPathGroup& group : pool)
            group.active = &group == &Data();
    }
}

bool GFn_PathGroup::Reserve(int32_t nodes) const
{
    GPathGroup& group = Data();
    return group.nodes.Create(nodes) && group.links.Create(nodes) && group.priorityLinks.Create(nodes);
}
