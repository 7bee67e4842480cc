// The life of an object's slot, and its place in the hierarchy.

#include "engine/core/GObject.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"

namespace {

/// The local matrix that gives `child` its present world pose under the nearest View at or above `parent`.
template <class View>
auto LocalMatrixUnder(GObject& parent, const View& child)
{
    // With no rotation, a child at world x = 10 under a View at world x = 4 gets a local x of 6.
    // When nothing at or above the parent has a View, the world matrix is returned unchanged.
    auto matrix = child.GetOrientation(GSpace::World);
    if (const View above = View::Nearest(&parent)) {
        auto toParent = above.GetOrientation(GSpace::World);
        toParent.Invert();
        matrix.CatMatrix(toParent);
    }
    return matrix;
}

}  // namespace

GObjectRef::GObjectRef(GObject* object)
{
    // An even serial means that the slot is free, so a reference made from it stays null.
    if (object && object->m_serial % 2 == 1) {
        m_object = object;
        m_serial = object->m_serial;
    }
}

bool GObjectRef::IsCurrent() const
{
    // A reference made at serial 5 goes stale when the removal makes it 6, and stays stale when
    // the slot's next object makes it 7. The pointer must not be null here.
    return m_object->m_serial == m_serial;
}

void GObject::Init(GSceneRoot& root, GSlotLists lists)
{
    // The serial turns odd, which marks the slot as holding an object; until then no GObjectRef
    // can be made to it.
    ++m_serial;
    m_flags = 0;
    m_active = true;
    m_sky = false;
    m_id = 0;
    m_transformIndex = m_volumeIndex = kNoSet;
    m_queued = m_unloaded = false;
    m_lastUpdate = SEngineTime::Never();
    m_overrideParent = nullptr;

    // Kept lists are used again at their size. Released ones, or those of a slot never used
    // before, start at the default capacities.
    if (lists == GSlotLists::Release || m_sets.GetMaxCount() == 0)
        AllocLists(root, {});

    // These three must come first and in this order, because BuiltInBehavior names their
    // positions.
    RegisterBehavior("always");
    RegisterBehavior("onLoad");
    RegisterBehavior("onUnld");
    // The attributes are bound to the members themselves. Their order counts too: "objID" has to
    // be at index 1, where GFunctionSet looks for its spare attribute.
    RegisterAttribute("objActv", m_cGlobalObj_SetName, GVariant::Field(m_active));
    RegisterAttribute("objID", m_cGlobalObj_SetName, GVariant::Field(m_id));
    RegisterAttribute("objPrnt", m_cGlobalObj_SetName, GVariant::Field(m_overrideParent));
    RegisterAttribute("objSky", m_cGlobalObj_SetName, GVariant::Field(m_sky));
}

void GObject::AllocLists(GSceneRoot& root, const GObjectCapacities& capacities)
{
    // The lists get the root's hooks once, before their first allocation. Later calls only resize.
    if (!m_root) {
        m_root = &root;
        const auto useHooks = [&root](auto&... lists) { (lists.Init(root.GetHooks()), ...); };
        useHooks(m_children, m_attached, m_sets, m_attributes, m_behaviors, m_attributeNames, m_behaviorNames);
    }
    m_children.Create(capacities.children);
    m_attached.Create(capacities.children);
    ResizeSets(capacities.sets);
    ResizeAttributes(capacities.attributes);
    ResizeBehaviors(capacities.behaviors);
}

void GObject::Reserve(const GObjectCapacities& capacities)
{
    // A list that already has the room is left alone, so a smaller request never shrinks it.
    if (capacities.children > m_children.GetMaxCount())
        m_children.Create(capacities.children);
    if (capacities.sets > m_sets.GetMaxCount())
        ResizeSets(capacities.sets);
    if (capacities.attributes > m_attributes.GetMaxCount())
        ResizeAttributes(capacities.attributes);
    if (capacities.behaviors > m_behaviors.GetMaxCount())
        ResizeBehaviors(capacities.behaviors);
}

void GObject::Reset(GSlotLists lists)
{
    // The children's links are cleared directly, since RemoveParent on a child would change
    // m_children during the loop.
    RemoveParent();
    for (GObject* child : m_children)
        child->m_parent = nullptr;
    m_children.Clear();

    DestroyDataSets();

    // The attached objects' m_overrideParent needs no clearing: it reads as null once the serial
    // moves on.
    LeaveHolder();
    for (GObject* attached : m_attached)
        attached->m_holder = nullptr;
    m_attached.Clear();

    // Interpolations are stopped while the array's address is still known. Kept storage goes to
    // the slot's next object, whose attributes they would otherwise write to.
    GOnStorageFreed(GStorageOf(m_attributes));
    m_attributes.Clear();
    m_attributeNames.Clear();
    m_behaviors.Clear();
    m_behaviorNames.Clear();
    if (lists == GSlotLists::Release)
        Destroy();
    // The serial turns even, and every reference to the object goes stale at once.
    ++m_serial;
}

void GObject::Destroy()
{
    const auto destroy = [](auto&... lists) { (lists.Destroy(), ...); };
    destroy(m_children, m_attached, m_sets, m_attributes, m_behaviors, m_attributeNames, m_behaviorNames);
}

void GObject::SetFlag(GObjectFlag flag, bool on)
{
    // Clearing Hidden (0x10) in flags of 0x18 leaves 0x8, Selected.
    const auto bit = static_cast<uint32_t>(flag);
    m_flags = on ? m_flags | bit : m_flags & ~bit;
}

bool GObject::AddChild(GObject& child, GKeepPose keep)
{
    if (child.m_parent == this)
        return true;
    // The child is appended before it leaves its old parent, so a failed append changes nothing.
    // The search starts at this object itself, so adding an object to itself is refused too.
    if (DescendsFrom(child) || !m_children.Append(&child))
        return false;

    child.RemoveParent();
    child.m_parent = this;
    if (keep == GKeepPose::World)
        child.KeepWorldPoseUnder(*this);
    return true;
}

void GObject::RemoveParent()
{
    if (m_parent)
        m_parent->m_children.Remove(this);
    m_parent = nullptr;
}

bool GObject::InZone(const GObject* zone) const
{
    // The walk starts at the parent, so an object is not in its own zone, and a null zone gives
    // false.
    for (const GObject* above = m_parent; above; above = above->m_parent) {
        if (above == zone)
            return true;
    }
    return false;
}

// Both links count, even a parent that "objPrnt" overrides: it is followed again once "objPrnt" is cleared.
bool GObject::DescendsFrom(const GObject& ancestor) const
{
    // Each search has its own number, so the marks of earlier ones need no clearing.
    static uint32_t search = 0;
    ++search;

    const auto reaches = [&ancestor](const auto& self, const GObject* object) -> bool {
        // The loop climbs the parents and the recursion follows "objPrnt". An object already
        // marked ends the climb: if both links lead to the same ancestor, its chain is walked
        // once.
        for (; object && object->m_lastSearch != search; object = object->m_parent) {
            object->m_lastSearch = search;
            if (object == &ancestor || self(self, object->m_overrideParent.Get()))
                return true;
        }
        return false;
    };
    return reaches(reaches, this);
}

bool GObject::SetOverrideParent(GObject* holder)
{
    if (holder && holder->DescendsFrom(*this))
        return false;

    // This has to be read before LeaveHolder clears m_holder.
    const bool wasHeld = m_holder != nullptr;
    LeaveHolder();
    m_overrideParent = holder;

    if (holder) {
        holder->m_attached.Append(this);
        m_holder = holder;
        if (holder != m_parent)
            KeepWorldPoseUnder(*holder);
    } else if (GFn_Transform transform(this); wasHeld && transform) {
        // The world matrix becomes the local one even under a parent with a pose of its own. Scenes rely on it.
        const Matrix4 world = transform.GetOrientation(GSpace::World);
        transform.SetOrientation(world);
    }
    return true;
}

void GObject::LeaveHolder()
{
    // This is a plain pointer that does not turn null by itself, which is why Reset clears it in
    // each attached object.
    if (m_holder)
        m_holder->m_attached.Remove(this);
    m_holder = nullptr;
}

void GObject::KeepWorldPoseUnder(GObject& parent)
{
    // The 3D and 2D transforms are handled separately; an object with neither is left as it is.
    if (GFn_Transform transform(this); transform) {
        transform.ResetTimeParentLastChanged();
        transform.SetOrientation(LocalMatrixUnder(parent, transform));
    }
    if (GFn_2DTransform transform(this); transform)
        transform.SetOrientation(LocalMatrixUnder(parent, transform));
}
