/*
 * Keeps an object's 2D matrices in step with its attributes and its ancestors. The callbacks wrap
 * object and set in a GFn_2DTransform and forward to it. Register has to run first, as Update
 * polls the indices it stores. Update derives the world matrix from the nearest ancestor's, so an
 * ancestor updated later contributes its previous one.
 */
#include "engine/core/transform/G2DTransform.h"

#include "engine/core/transform/EulerAngles.h"
#include "platform/util/ByteReader.h"

#include <algorithm>

namespace {

void G2DTransform_Register(GObject& object, GDataSet& set)
{
    GFn_2DTransform(object, set).Register();
}

void G2DTransform_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_2DTransform(object, set).Update();
}

int32_t G2DTransform_GetPriority()
{
    return GFn_2DTransform::GetPriority();
}

void G2DTransform_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_2DTransform(object, set).HandleCustomTag(tag);
}

}  // namespace

const GDataSetCallbacks G2DTransform::m_callbacks = {
    .Register = G2DTransform_Register,
    .Update = G2DTransform_Update,
    .GetPriority = G2DTransform_GetPriority,
    .HandleCustomTag = G2DTransform_HandleCustomTag,
};

GFn_2DTransform GFn_2DTransform::Nearest(GObject* object)
{
    while (object && !object->HasSet(m_iType))
        object = object->GetParent();
    return GFn_2DTransform(object);
}

void GFn_2DTransform::Register()
{
    G2DTransform& transform = Data();
    transform.poseIndex[0] = Bind("2Dtx", transform.local[2].x);
    transform.poseIndex[1] = Bind("2Dty", transform.local[2].y);
    transform.poseIndex[2] = Bind("2Drot", transform.rotation);
    transform.poseIndex[3] = Bind("2Dsx", transform.scale.x);
    transform.poseIndex[4] = Bind("2Dsy", transform.scale.y);
    transform.priorityIndex = Bind("2DPri", transform.priority);
    DataSet().flags |= kDataSetRegistered;
}

void GFn_2DTransform::Update()
{
    G2DTransform& transform = Data();
    bool changed = false;
    // Unlike ||, this calls TakeChanged for every index, even after one has reported a change, so
    // none is left over to cause a rebuild in the next update.
    for (const GAttributeIndex index : transform.poseIndex)
        changed |= TakeChanged(index);
    if (changed)
        RebuildAxes();
    // Values out of range are pulled to the nearer end: 1200 becomes 980, and -5 becomes 0.
    if (TakeChanged(transform.priorityIndex))
        transform.priority = std::clamp(transform.priority, 0, G2DTransform::kMaxPriority);

    const GFn_2DTransform parent = Nearest(Object().GetParent());
    // The parent's offset is passed on but its scale is not, since GetOrientation_Final omits that
    // by default.
    transform.world = parent ? transform.local * parent.GetOrientation_Final() : transform.local;
}

void GFn_2DTransform::HandleCustomTag(const GCustomTag& tag)
{
    if (ByteReader* in = tag.readFrom) {
        // A braced list is evaluated from left to right, so the nine floats are taken in file
        // order, row by row.
        for (Vector3& row : Data().offset.rows)
            row = {in->F32(), in->F32(), in->F32()};
    } else if (const GFn_2DTransform copy{tag.copyTo}) {
        copy.Data().offset = Data().offset;
    }
}

Matrix3 GFn_2DTransform::GetOrientation_Final(GSpace space, GScale scale) const
{
    Matrix3 pose = Data().offset * GetOrientation(space);
    if (scale == GScale::Apply) {
        // Only the axes are scaled; row 2, the position, stays where it is.
        pose[0] *= Data().scale.x;
        pose[1] *= Data().scale.y;
    }
    return pose;
}

void GFn_2DTransform::SetScale(const Vector2& scale)
{
    Data().scale = scale;
    RebuildAxes();
}

void GFn_2DTransform::RebuildAxes()
{
    G2DTransform& transform = Data();
    const SineCosine turn = SineCosineOfDegrees(transform.rotation);
    // At 90 degrees the rows become {0, -1, 0} and {1, 0, 0}. Row 2 is left alone, which keeps the
    // position.
    transform.local[0] = {turn.cos, -turn.sin, 0.0f};
    transform.local[1] = {turn.sin, turn.cos, 0.0f};
}
