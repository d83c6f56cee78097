// The transform handles on a printed page: drawn as black squares of 0.4 field units in canvas units, hit-tested in
// page pixels.

#include "foundation/PageMapping.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"

#include <wx/dc.h>

namespace {

// The side of a handle square in field units. kCanvasSquare is the same side at 100 canvas units
// per field unit (0.4 * 100 = 40); change both together, or the drawn squares and the hit areas
// part.
constexpr float kSquare = 0.4f;
constexpr int kCanvasSquare = 40;

struct Corner {
    int id;
    float x;
    float y;
};

// The field point of each corner square's top-left, in the order the corners are tested.
void Corners(const VECTOR2& max, const VECTOR2& min, Corner (&corners)[4])
{
    // The squares lie inside the box. For max (5, 3) and min (1, 1) their top-left points are
    // (4.6, 3), (4.6, 1.4), (1, 1.4) and (1, 3).
    corners[0] = {WIDGET_EXPAND_MAX, max.x - kSquare, max.y};
    corners[1] = {WIDGET_EXPAND_MAX_MIN, max.x - kSquare, min.y + kSquare};
    corners[2] = {WIDGET_EXPAND_MIN, min.x, min.y + kSquare};
    corners[3] = {WIDGET_EXPAND_MIN_MAX, min.x, max.y};
}

// x and y are the square's top-left field point. A square that maps to zero pixels contains no
// point.
bool Hit(PageMapping& page, const wxPoint& point, float x, float y)
{
    return wxRect(page.FieldToPanelPoint(x, y), page.FieldToPanelSize(kSquare, kSquare)).Contains(point);
}

} // namespace

// Sets the brush and leaves it set; the outline takes the pen already selected in dc.
void WidgetExpand::DrawDC(wxDC& dc, PageMapping& page) const
{
    dc.SetBrush(*wxBLACK_BRUSH);
    Corner corners[4];
    Corners(m_max, m_min, corners);
    for (const Corner& c : corners)
        dc.DrawRectangle(wxRect(page.FieldToCanvasPoint(c.x, c.y), wxSize(kCanvasSquare, kCanvasSquare)));
}

bool WidgetExpand::HitTestDC(const wxPoint& point, int& id, PageMapping& page) const
{
    Corner corners[4];
    Corners(m_max, m_min, corners);
    // The first match wins, so where the squares of a small box overlap, the max corner goes
    // first.
    for (const Corner& c : corners) {
        if (Hit(page, point, c.x, c.y)) {
            id = c.id;
            return true;
        }
    }
    id = 0;
    return false;
}

void WidgetRotate::DrawDC(wxDC& dc, PageMapping& page, bool drawArm) const
{
    // Shifting by half a side centres the square on the point: a pivot at (2, 3) starts at (1.8,
    // 3.2).
    const float half = kSquare / 2;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(wxRect(page.FieldToCanvasPoint(m_center.x - half, m_center.y + half),
                            wxSize(kCanvasSquare, kCanvasSquare)));
    if (drawArm)
        dc.DrawRectangle(wxRect(page.FieldToCanvasPoint(m_handle.x - half, m_handle.y + half),
                                wxSize(kCanvasSquare, kCanvasSquare)));
}

// The pivot is tested first and wins where both squares overlap. A miss sets id to 0.
bool WidgetRotate::HitTestDC(const wxPoint& point, int& id, PageMapping& page, bool testArm) const
{
    const float half = kSquare / 2;
    id = 0;
    if (Hit(page, point, m_center.x - half, m_center.y + half))
        id = WIDGET_ROTATE_CENTER;
    else if (testArm && Hit(page, point, m_handle.x - half, m_handle.y + half))
        id = WIDGET_ROTATE_ARM;
    return id != 0;
}
