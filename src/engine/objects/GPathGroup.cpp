#include "engine/objects/GPathGroup.h"

#include "platform/util/ReadFields.h"

namespace {

constexpr size_t kNodeSize = 32;
constexpr size_t kLinkSize = 4;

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
    for (int32_t left = in.Count(kLinkSize); left > 0; --left) {
        const int32_t target = in.I32();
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

void GPathGroup_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_PathGroup(object, set).HandleCustomTag(tag);
}

}  // namespace

const GDataSetCallbacks GPathGroup::m_callbacks = {
    .Register = GPathGroup_Register,
    .Update = GPathGroup_Update,
    .GetPriority = GFn_PathGroup::GetPriority,
    .HandleCustomTag = GPathGroup_HandleCustomTag,
};

void GFn_PathGroup::Register()
{
    Reserve(0);
    Data().activeIndex = Bind("ptactiv", Data().active);
}

void GFn_PathGroup::Update()
{
    if (TakeChanged(Data().activeIndex) && Data().active)
        Activate();
}

void GFn_PathGroup::HandleCustomTag(const GCustomTag& tag)
{
    if (!tag.readFrom)
        return;
    ByteReader& in = *tag.readFrom;

    auto& nodes = Data().nodes;
    nodes.Clear();
    const int32_t count = in.Count(kNodeSize);
    if (!in.Require(Reserve(count), "the contents do not fit in memory"))
        return;
    while (nodes.GetCount() < count)
        nodes.Append(ReadNode(in));
    for (SPathNode& node : nodes)
        ReadLinks(in, node, count);
}

void GFn_PathGroup::Activate()
{
    for (auto& pool : g_pathgroups) {
        for (GPathGroup& group : pool)
            group.active = &group == &Data();
    }
}

bool GFn_PathGroup::Reserve(int32_t nodes) const
{
    GPathGroup& group = Data();
    return group.nodes.Create(nodes) && group.links.Create(nodes) && group.priorityLinks.Create(nodes);
}
