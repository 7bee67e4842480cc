/*
 * Grows a box around points and lists its corners.
 */
#include "platform/util/math/BBox.h"

void BBox::ExpandIfNeeded(const Vector3& point)
{
    // Both tests run, since the first point in an empty box must set both bounds.
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < m_min[axis])
            m_min[axis] = point[axis];
        if (point[axis] > m_max[axis])
            m_max[axis] = point[axis];
    }
}

void BBox::GetBoxPoints(Vector (&corners)[kCornerCount]) const
{
    for (int i = 0; i < kCornerCount; ++i)
        corners[i].Set({(i & 4 ? m_max : m_min).x, (i & 2 ? m_max : m_min).y, (i & 1 ? m_max : m_min).z});
}
