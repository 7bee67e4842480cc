// The transform's record and attributes. GTransformHierarchy.cpp has its world matrix.

#include "engine/core/transform/GTransform.h"

#include "engine/core/transform/EulerAngles.h"
#include "platform/util/ReadFields.h"

#include <algorithm>

namespace {

// The loops in Register pair entry 0, 1 and 2 of each table with x, y and z, so the order within a
// table matters.
constexpr const char* kPositionNames[] = {"tx", "ty", "tz"};
constexpr const char* kAngleNames[] = {"rx", "ry", "rz"};
constexpr const char* kScaleNames[] = {"sx", "sy", "sz"};

void GTransform_Register(GObject& object, GDataSet& set)
{
    GFn_Transform(object, set).Register();
}

void GTransform_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Transform(object, set).Update();
}

int32_t GTransform_GetPriority()
{
    return GFn_Transform::GetPriority();
}

void GTransform_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_Transform(object, set).HandleCustomTag(tag);
}

}  // namespace

const GDataSetCallbacks GTransform::m_callbacks = {
    .Register = GTransform_Register,
    .Update = GTransform_Update,
    .GetPriority = GTransform_GetPriority,
    .HandleCustomTag = GTransform_HandleCustomTag,
};

// The position attributes write straight into row 3 of the local matrix, while the angles and the
// scale have storage of their own and reach a matrix only through later steps.
void GFn_Transform::Register()
{
    GTransform& transform = Data();
    for (int axis = 0; axis < 3; ++axis)
        transform.positionIndex[axis] = Bind(kPositionNames[axis], transform.local.Position()[axis]);
    for (int axis = 0; axis < 3; ++axis)
        transform.angleIndex[axis] = Bind(kAngleNames[axis], transform.angles[axis], kAttributeAngle);
    for (int axis = 0; axis < 3; ++axis)
        transform.scaleIndex[axis] = Bind(kScaleNames[axis], transform.scale[axis]);
    transform.subObjectNameIndex = Bind("subObj", transform.subObject);
    // No index is kept, so Update never asks whether this one changed. Follow reads the reference
    // whenever it derives the world matrix.
    Bind("rotObj", transform.rotationSource);
    DataSet().flags |= kDataSetRegistered;
}

void GFn_Transform::Update()
{
    const GTransform& transform = Data();
    bool changed = TakeChanges(transform.angleIndex);
    changed |= TakeScaleChanges();
    changed |= TakeChanges(transform.positionIndex);
    // The part is looked up again only after its name changed. A name that cannot be looked up
    // does not count as a change of the transform.
    changed |= TakeChanged(transform.subObjectNameIndex) && BindSubObject();
    // Must precede the call below: the time stamped here is what lets an unforced
    // _UpdateWorldOrientation get past its early return.
    if (changed)
        _UpdateOrientation();

    // The children follow in their own updates, which come next.
    _UpdateWorldOrientation(false, false);
}

void GFn_Transform::HandleCustomTag(const GCustomTag& tag)
{
    // One tag serves both loading and copying. When copying, a target object without a transform
    // is passed over.
    if (tag.readFrom)
        SetOffset(ReadMatrix(*tag.readFrom));
    else if (GFn_Transform copy{tag.copyTo})
        copy.SetOffset(Data().offset);
}

void GFn_Transform::SetPos(const Vector3& position)
{
    Data().local[3] = {position, 1.0f};
    // With no parent, _UpdateWorldOrientation stamps no time, so it is done here for transforms
    // that later compare against this one.
    Data().timeLastChanged = Object().GetLastUpdateTime();
    _UpdateWorldOrientation(true, true);
}

void GFn_Transform::SetOrientation(const Matrix4& local, bool updateChildren)
{
    GTransform& transform = Data();
    transform.local = local;
    // The angles must match the new axes. Otherwise a later write to "ry" alone would rebuild the
    // matrix with the old "rx" and "rz".
    transform.angles = AnglesFromAxes(transform.local);
    transform.timeLastChanged = Object().GetLastUpdateTime();
    _UpdateWorldOrientation(updateChildren, true);
}

void GFn_Transform::linkAxisScaling(bool link)
{
    Vector3& scale = Data().scale;
    if (link)
        scale.x = scale.y = scale.z = std::max(std::min(scale.x, scale.y), scale.z);
    Data().axesLinked = link;
}

void GFn_Transform::_UpdateOrientation()
{
    GTransform& transform = Data();
    // Axes written through GetUp or GetAt last only until this runs, because they leave the angles
    // as they were.
    SetAxesFromAngles(transform.local, transform.angles);
    transform.timeLastChanged = Object().GetLastUpdateTime();
}

bool GFn_Transform::TakeChanges(const GAttributeIndex (&axes)[3]) const
{
    bool changed = false;
    for (const GAttributeIndex axis : axes)
        changed |= TakeChanged(axis);
    return changed;
}

bool GFn_Transform::TakeScaleChanges()
{
    GTransform& transform = Data();
    // The copy keeps linked axes from reading each other's result. With "sx" set to 3 and "sy" to
    // 2, x first makes all three 3, then y still finds its own 2 and makes them 2: the last axis
    // written wins.
    const Vector3 written = transform.scale;
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (!TakeChanged(transform.scaleIndex[axis]))
            continue;
        changed = true;
        if (transform.axesLinked)
            transform.scale = {written[axis], written[axis], written[axis]};
    }
    return changed;
}

void GFn_Transform::SetOffset(const Matrix4& offset)
{
    GTransform& transform = Data();
    transform.offset = offset;
    // Lets GetOrientation_Final leave out a multiplication. The inverse is stale as well, since it
    // covers the offset.
    transform.offsetIsIdentity = offset == Matrix4::MIDENTITY;
    transform.inverseIsStale = true;
}
