/*
 * Keeps an axis-aligned box as two corners and rescales points with it. MoveHandle turns the
 * points into fractions of the old box, moves one corner, then turns the fractions back into
 * positions in the new box. SaveCorners records a reference box, which serves for the fractions on
 * request and for the percentages of GetScaleText.
 */
#include "foundation/WidgetExpand.h"

#include <algorithm>

// The saved corners keep their values; in a copy-constructed box they are zero, so GetScaleText
// shows 0% until SaveCorners.
WidgetExpand& WidgetExpand::operator=(const WidgetExpand& other)
{
    m_max = other.m_max;
    m_min = other.m_min;
    return *this;
}

void WidgetExpand::Reset()
{
    m_max.Set(1.0f, 1.0f);
    m_min.Set(-1.0f, -1.0f);
    m_savedMax = m_max;
    m_savedMin = m_min;
}

void WidgetExpand::SaveCorners()
{
    m_savedMax = m_max;
    m_savedMin = m_min;
}

void WidgetExpand::Translate(const VECTOR3& offset)
{
    m_max += VECTOR2(offset.x, offset.y);
    m_min += VECTOR2(offset.x, offset.y);
}

// Orders each axis on its own: max (1, 5) with min (4, 2) becomes max (4, 5) with min (1, 2).
void WidgetExpand::Normalize()
{
    auto order = [](float a, float b, float& larger, float& smaller) {
        if (a > b) {
            larger = a;
            smaller = b;
        } else {
            larger = b;
            smaller = a;
        }
    };
    VECTOR2 max, min;
    order(m_max.x, m_min.x, max.x, min.x);
    order(m_max.y, m_min.y, max.y, min.y);
    m_max = max;
    m_min = min;
}

VECTOR3 WidgetExpand::GetCenter() const
{
    return VECTOR3((m_max.x + m_min.x) * 0.5f, (m_max.y + m_min.y) * 0.5f, 0.0f);
}

bool WidgetExpand::Intersects(WidgetExpand& other)
{
    Normalize();
    other.Normalize();
    return !(other.m_min.x > m_max.x || other.m_max.x < m_min.x || other.m_max.y < m_min.y ||
             other.m_min.y > m_max.y);
}

void WidgetExpand::MoveHandle(const VECTOR3& point, int id, std::vector<VECTOR3*>* points, bool useSaved)
{
    // Must come before the corner moves, since the fractions refer to the old box.
    if (points)
        ToRelative(*points, useSaved);
    switch (id) {
    case WIDGET_EXPAND_MAX:
        m_max.Set(point.x, point.y);
        break;
    case WIDGET_EXPAND_MAX_MIN:
        m_max.x = point.x;
        m_min.y = point.y;
        break;
    case WIDGET_EXPAND_MIN:
        m_min.Set(point.x, point.y);
        break;
    case WIDGET_EXPAND_MIN_MAX:
        m_min.x = point.x;
        m_max.y = point.y;
        break;
    default:
        break;
    }
    if (points)
        FromRelative(*points);
}

void WidgetExpand::ToRelative(std::vector<VECTOR3*>& points, bool useSaved) const
{
    const VECTOR2& max = useSaved ? m_savedMax : m_max;
    const VECTOR2& min = useSaved ? m_savedMin : m_min;
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    for (VECTOR3* p : points) {
        if (!p)
            continue;
        // Fractions run from 0 at max to 1 at min. In a box from 1 to 5, x = 3 gives 0.5; with
        // max.x moved to 9, FromRelative returns 9 - 0.5 * 8 = 5. A box without width gives 0,
        // which puts the point on the max side.
        p->x = w != 0.0f ? (max.x - p->x) / w : 0.0f;
        p->y = h != 0.0f ? (max.y - p->y) / h : 0.0f;
    }
}

void WidgetExpand::FromRelative(std::vector<VECTOR3*>& points) const
{
    for (VECTOR3* p : points) {
        if (!p)
            continue;
        p->x = m_max.x - p->x * (m_max.x - m_min.x);
        p->y = m_max.y - p->y * (m_max.y - m_min.y);
    }
}

wxString WidgetExpand::GetScaleText() const
{
    auto axis = [](float size, float saved) {
        const float s = saved != 0.0f ? size / saved * 100.0f : 0.0f;
        wxString text;
        // Pads to a steady width: 5.00% gets two spaces, 50.00% one, 150.00% none.
        if (s < 10.0f)
            text = "  ";
        else if (s < 100.0f)
            text = " ";
        return text + wxString::Format("%4.2f%%", s);
    };
    return "x: " + axis(GetWidth(), GetSavedWidth()) + "  y: " + axis(GetHeight(), GetSavedHeight());
}
