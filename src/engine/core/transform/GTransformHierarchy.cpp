// How a transform's world matrix follows from its ancestors.

#include "engine/core/transform/GTransform.h"
#include "platform/util/String.h"

namespace {

void ScaleRow(Vector& row, float factor)
{
    row = {row * factor, row.w * factor};
}

}  // namespace

GFn_Transform GFn_Transform::Nearest(GObject* object)
{
    // The object itself is tried first. Running out of ancestors leaves null, which gives the
    // unbound result.
    while (object && !object->GetViewedSet(m_iType))
        object = object->GetParent();
    return GFn_Transform(object);
}

Matrix4 GFn_Transform::GetOrientation_Final(GSpace space, GScale scale) const
{
    const GTransform& transform = Data();
    Matrix4 pose = transform.offsetIsIdentity ? GetOrientation(space) : transform.offset * GetOrientation(space);
    if (scale == GScale::Apply) {
        // Scaling the rows of the finished product stretches the object along its own axes, before
        // the offset and the world matrix act on it. Row 3, the position, is left alone.
        for (int axis = 0; axis < 3; ++axis)
            ScaleRow(pose[axis], transform.scale[axis]);
    }
    return pose;
}

const Matrix4& GFn_Transform::getInverseTransform() const
{
    GTransform& transform = Data();
    if (transform.inverseIsStale) {
        // The inversion works on a copy. When it fails, the cached inverse and the stale mark both
        // stay, so the next call tries again.
        if (Matrix4 pose = GetOrientation_Final(); pose.Invert()) {
            transform.inverse = pose;
            transform.inverseIsStale = false;
        }
    }
    return transform.inverse;
}

bool GFn_Transform::SetSubObjectString(std::string_view name)
{
    String::Copy(Data().subObject, name);
    return BindSubObject();
}

void GFn_Transform::BindKeepingPose(std::string_view name)
{
    if (!Object().GetParent())
        return;
    SetSubObjectString(name);
    const GFn_Transform parent = Nearest(Object().GetParent());
    if (!parent)
        return;

    GObject& nearest = parent.Object();
    // The part may sit on the nearest object with a transform or on that object's parent. If the
    // name bound to nothing there is no pose, and the local matrix stays as it is.
    if (auto part = PoseOfPart(nearest.HasSet(Data().boundSet) ? &nearest : nearest.GetParent(), parent)) {
        part->Invert();  // a singular pose is used as it is
        // Follow will multiply by the part's pose again, which cancels the inverse. With the part
        // at x = 5 and the transform at x = 7, unrotated, the local x becomes 2, and 2 + 5 is 7
        // once more.
        SetOrientation(Data().local * *part);
    }
}

void GFn_Transform::ResetTimeParentLastChanged()
{
    Data().timeLastChanged = Data().timeParentLastChanged = SEngineTime::Never();
}

// Unforced, there are three outcomes below a parent. Say the update time is 8. A parent changed at
// 8 and last seen at 5 makes this one follow and take the time 8, so that its own children see a
// change in turn. With the parent unchanged, a transform stamped 8 still derives its matrix, and
// one stamped 7 returns early, without visiting its children.
void GFn_Transform::_UpdateWorldOrientation(bool updateChildren, bool force)
{
    GTransform& transform = Data();
    const SEngineTime now = Object().GetLastUpdateTime();

    if (const GFn_Transform parent = FindParent()) {
        if (force || IsBehind(parent)) {
            transform.timeLastChanged = now;
            transform.timeParentLastChanged = parent.GetTimeLastChanged();
        } else if (transform.timeLastChanged < now) {
            return;
        }
        Follow(parent);
    } else {
        // A root has nothing to compare with, so its world matrix is copied each time.
        transform.world = transform.local;
    }
    transform.inverseIsStale = true;

    // The children of a transform that physics places do not depend on its matrix, so there is
    // nothing to pass on.
    if (!updateChildren || transform.externallyDriven)
        return;
    for (GObject* child : Object().GetChildren()) {
        if (GFn_Transform below{child})
            below._UpdateWorldOrientation(true, force);
    }
}

bool GFn_Transform::BindSubObject()
{
    GObject* parent = Object().GetParent();
    if (!parent)
        return false;

    GTransform& transform = Data();
    // Cleared first, so that each failure below leaves the transform unbound instead of tied to
    // the former part.
    transform.boundSet = GSetType::None;
    const std::string_view name = transform.subObject;
    const size_t star = name.find('*');
    if (star == name.npos)
        return false;

    // In "Skeletal*hand" the star is at 8: the first 8 characters name the set, and what follows
    // the star names the part.
    const std::string_view setName = name.substr(0, star);
    GDataSet* set = parent->GetDataSet(setName);
    if (!set && parent->GetParent())
        set = parent->GetParent()->GetDataSet(setName);
    if (!set || !set->callbacks->FetchSubObject)
        return false;

    auto request = GSubObjectRequest::LookUp(name.substr(star + 1));
    if (set->callbacks->FetchSubObject(*parent, *set, request)) {
        transform.boundSet = set->type;
        transform.subObjectIndex = request.index;
    }
    return true;
}

GFn_Transform GFn_Transform::FindParent() const
{
    GObject* parent = Object().GetParent();
    // A binding may have been found on the grandparent. When the parent lacks the bound set, the
    // search for a transform starts one level higher.
    if (parent && IsBound() && !parent->HasSet(Data().boundSet))
        parent = parent->GetParent();
    return Nearest(parent);
}

// A part of the parent can move in any frame. A parent that has never moved is never ahead, even with an offset: a
// transform that has not moved either keeps its world matrix until it is placed.
bool GFn_Transform::IsBehind(const GFn_Transform& parent) const
{
    return Data().timeParentLastChanged < parent.GetTimeLastChanged() || IsBound();
}

std::optional<Matrix4> GFn_Transform::PoseOfPart(GObject* holder, const GFn_Transform& parent) const
{
    GDataSet* set = holder && IsBound() ? holder->GetDataSet(Data().boundSet) : nullptr;
    if (!set || !set->callbacks->FetchSubObject)
        return std::nullopt;

    Matrix4 part = Matrix4::MIDENTITY;
    auto request = GSubObjectRequest::Query(Data().subObjectIndex, part);
    set->callbacks->FetchSubObject(*holder, *set, request);
    // The part's pose knows nothing of the parent's scale, which children do not inherit either. A
    // part 2 units out on a parent scaled by 3 belongs at 6, and only its position is adjusted.
    for (int axis = 0; axis < 3; ++axis)
        part.Position()[axis] *= parent.Data().scale[axis];
    return part;
}

Matrix4 GFn_Transform::FrameOf(const GFn_Transform& parent) const
{
    // The part's pose is relative to the parent, so it is multiplied in before the parent's
    // matrix. Without a part, the parent's own frame serves.
    const std::optional<Matrix4> part = PoseOfPart(&parent.Object(), parent);
    return part ? *part * parent.GetOrientation_Final() : parent.GetOrientation_Final();
}

void GFn_Transform::Follow(const GFn_Transform& parent)
{
    GTransform& transform = Data();
    if (parent.Data().externallyDriven) {
        transform.world = transform.local;
        return;
    }

    transform.world = transform.local * FrameOf(parent);
    // Only the three axes are borrowed; the position still comes from the parent. The source is
    // taken as it stands and is not brought up to date first.
    if (const GFn_Transform source{transform.rotationSource.Get()}) {
        const Matrix4 borrowed = source.GetOrientation_Final();
        for (int axis = 0; axis < 3; ++axis)
            transform.world[axis] = borrowed[axis];
    }
}
