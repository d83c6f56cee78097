/*
 * Keeps a quadrilateral's corners as plane points, filled from two opposite box corners, shifted
 * together and set back by Reset.
 */
#include "foundation/WidgetSlant.h"

void WidgetSlant::SetCorners(const VECTOR2& max, const VECTOR2& min)
{
    m_corners[0] = max;
    m_corners[1] = VECTOR2(min.x, max.y);
    m_corners[2] = VECTOR2(max.x, min.y);
    m_corners[3] = min;
}

void WidgetSlant::Translate(const VECTOR3& offset)
{
    // The anchors and saved corners stay put.
    for (VECTOR2& corner : m_corners) {
        corner.x += offset.x;
        corner.y += offset.y;
    }
}

void WidgetSlant::Reset()
{
    SetCorners(VECTOR2(1.0f, 1.0f), VECTOR2(-1.0f, -1.0f));
    for (int i = 0; i < 4; ++i) {
        m_anchors[i] = VECTOR2(0.0f, 0.0f);
        m_savedCorners[i] = VECTOR2(0.0f, 0.0f);
    }
}
