/*
 * Fits a sheet of paper to a pixel target and converts points, sizes and rectangles between field,
 * canvas and page. ComputePageLayout has to run before the page conversions, since it sets the
 * margins, printable size and field zoom they read; the view then adds one subset's scale and pan.
 * The view methods return a new origin or view and leave this object as it was, so the caller has
 * to store the result and hand it back through SetView.
 */
#include "views/DrillPageGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The reference corner of the page conversions: the left end of the field, one major grid distance behind the
// back edge.
VECTOR2 ReferenceCorner(const PageFieldFrame& field)
{
    // Dividing by 10 turns feet into field units: a half depth of 8 and a grid distance of 20 feet
    // put the corner at y = 10.
    return VECTOR2(field.halfWidth, field.halfDepth + field.majorDepthFeet / 10.0f);
}

} // namespace

void DrillPageGeometry::ComputePageLayout(const wxSize& size, const PageSetupMm& setup, const PageFieldFrame& field,
                                          bool centred)
{
    m_field = field;
    double paperWidth = setup.paperWidth;
    double paperHeight = setup.paperHeight;
    // Landscape swaps the paper's sides but not the margins, which stay with the edges they are
    // named for.
    if (setup.landscape)
        std::swap(paperWidth, paperHeight);

    m_currentDCSize = size;
    m_pageHeight = size.GetHeight();
    if (paperHeight == 0.0)
        paperHeight = 1.0;
    // The height alone sets the scale: landscape paper 215.9 mm high on 1000 pixels gives about
    // 4.63 pixels per mm, and its 279.4 mm width becomes 1294 pixels.
    m_pixelsPerMm = static_cast<double>(m_pageHeight) / paperHeight;
    m_pageWidth = static_cast<int>(paperWidth * m_pixelsPerMm);
    // In a window 1600 pixels wide that 1294 pixel page starts at 153. A window narrower than the
    // page gives 0, so the page runs off the right side only.
    m_pageLeft = centred ? std::max(0, (size.GetWidth() - m_pageWidth) / 2) : 0;

    m_marginLeftMm = setup.marginLeft;
    m_marginTopMm = setup.marginTop;
    m_marginTopLeft = wxPoint(m_pageLeft + static_cast<int>(setup.marginLeft * m_pixelsPerMm),
                              static_cast<int>(setup.marginTop * m_pixelsPerMm));
    m_marginBottomRight = wxPoint(static_cast<int>(setup.marginRight * m_pixelsPerMm),
                                  static_cast<int>(setup.marginBottom * m_pixelsPerMm));
    m_printableHeight = m_pageHeight - (m_marginTopLeft.y + m_marginBottomRight.y);
    // The left margin's x already contains m_pageLeft while the right margin is a plain thickness,
    // so the page's left edge is taken out again here.
    m_printableWidth = m_pageWidth - (m_marginTopLeft.x - m_pageLeft + m_marginBottomRight.x);

    // At a view scale of 0.1 a field unit takes 10 pixels times the zoom, so this is the full
    // field depth plus 4.5 major grid distances, and the zoom makes that fill the printable
    // height.
    const double depth = field.halfDepth * 20.0 + field.majorDepthFeet * 4.5;
    m_fieldZoom = depth != 0.0 ? m_printableHeight / depth : 1.0;
}

wxRect DrillPageGeometry::GetFieldArea(bool pdf) const
{
    const int band = GetBandHeight();
    return wxRect(m_marginTopLeft.x, m_marginTopLeft.y + band + GetPdfOffset(pdf), m_printableWidth,
                  m_printableHeight - 2 * band);
}

double DrillPageGeometry::GetHeaderScale() const
{
    const int band = GetBandHeight();
    if (band <= 0)
        return 1.0;
    // A band of 100 pixels asks for a width of 1320; a printable width of 660 therefore halves the
    // header's contents, and a wider page does not enlarge them.
    return std::clamp(m_printableWidth / (kHeaderWidthBands * band), 0.0, 1.0);
}

wxPoint DrillPageGeometry::GetStripOrigin() const
{
    const double unit = GetStripUnit();
    return wxPoint(static_cast<int>(m_pageLeft + m_pageWidth - m_marginBottomRight.x - unit * 89),
                   static_cast<int>(GetBandHeight() - unit * 3.8 + m_marginTopLeft.y));
}

VECTOR3 DrillPageGeometry::FieldToCanvas(const VECTOR3& p) const
{
    return VECTOR3(p.x * 100.0f + m_field.canvasOrigin.x, p.y * -100.0f + m_field.canvasOrigin.y, 0.0f);
}

wxPoint DrillPageGeometry::FieldToCanvasPoint(float x, float y) const
{
    const VECTOR3 c = FieldToCanvas(VECTOR3(x, y, 0.0f));
    return wxPoint(static_cast<int>(c.x), static_cast<int>(c.y));
}

wxRect DrillPageGeometry::FieldRectToCanvasRect(float x1, float y1, float x2, float y2) const
{
    // wxRect orders the two corners itself, so the flip of y does no harm, and it counts both
    // corner pixels: x from 100 to 110 gives a width of 11.
    return wxRect(FieldToCanvasPoint(x1, y1), FieldToCanvasPoint(x2, y2));
}

VECTOR3 DrillPageGeometry::FieldToPanel(const VECTOR3& p) const
{
    const VECTOR2 r = ReferenceCorner(m_field);
    const double qx = static_cast<double>(p.x) + r.x;
    const double qy = static_cast<double>(r.y) - p.y;
    // The pan is stored without the zoom and is multiplied by it here, while m_pageLeft is already
    // in pixels. With no pan, the field's left end lands exactly on the paper's left edge.
    const double x = qx * 100.0 * m_view.sx * m_fieldZoom + m_view.origin.x * m_fieldZoom + m_pageLeft;
    const double y = qy * 100.0 * m_view.sy * m_fieldZoom + m_view.origin.y * m_fieldZoom;
    return VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

wxPoint DrillPageGeometry::FieldToPanelPoint(float x, float y) const
{
    const VECTOR3 p = FieldToPanel(VECTOR3(x, y, 0.0f));
    return wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

wxRect DrillPageGeometry::FieldRectToPanelRect(float x1, float y1, float x2, float y2) const
{
    return wxRect(FieldToPanelPoint(x1, y1), FieldToPanelPoint(x2, y2));
}

wxSize DrillPageGeometry::FieldToPanelSize(float width, float height) const
{
    return wxSize(static_cast<int>(width * 100.0 * m_view.sx * m_fieldZoom),
                  static_cast<int>(height * 100.0 * m_view.sy * m_fieldZoom));
}

float DrillPageGeometry::PanelToFieldLength(float length) const
{
    if (m_fieldZoom == 0.0 || m_view.sy == 0.0)
        return 0.0f;
    return static_cast<float>(length / (m_view.sy * m_fieldZoom * 100.0));
}

VECTOR3 DrillPageGeometry::PanelToField(const VECTOR3& page) const
{
    if (m_fieldZoom == 0.0)
        return VECTOR3();
    const VECTOR2 r = ReferenceCorner(m_field);
    // Undoes FieldToPanel in reverse order: page edge and pan come off first, then the scale, and
    // last the reference corner. A change to one of the two methods needs the same change in the
    // other.
    const double x = m_view.sx != 0.0
                         ? (page.x - m_pageLeft - m_view.origin.x * m_fieldZoom) / (m_view.sx * m_fieldZoom * 100.0)
                         : 0.0;
    const double y = m_view.sy != 0.0
                         ? (page.y - m_view.origin.y * m_fieldZoom) / (m_view.sy * m_fieldZoom * 100.0)
                         : 0.0;
    return VECTOR3(static_cast<float>(x - r.x), static_cast<float>(r.y - y), 0.0f);
}

wxRect DrillPageGeometry::PageRectToFieldClip(const wxRect& page, bool pdf) const
{
    const double s = GetFieldScale();
    if (page.IsEmpty() || s == 0.0)
        return wxRect();
    const int d = GetPdfOffset(pdf);
    // The field is drawn in page coordinates with the device origin printOrigin x zoom, so the rectangle is
    // converted as it stands (shifting it by the field area's corner first would clip performers that show).
    auto toField = [&](double px, double py) {
        const double fx = ((px - m_pageLeft - m_view.origin.x * m_fieldZoom) / s - m_field.canvasOrigin.x) / 100.0;
        const double fy = ((py - d - m_view.origin.y * m_fieldZoom) / s - m_field.canvasOrigin.y) / -100.0;
        return std::make_pair(fx, fy);
    };
    const auto a = toField(page.GetLeft(), page.GetTop());
    // GetRight and GetBottom name the last pixel inside the rectangle, so 1 is added to reach its
    // outer edge.
    const auto b = toField(page.GetRight() + 1, page.GetBottom() + 1);
    const double left = (std::min(a.first, b.first) - 0.5) * 100.0;
    const double right = (std::max(a.first, b.first) + 0.5) * 100.0;
    const double bottom = (std::min(a.second, b.second) - 0.5) * 100.0;
    const double top = (std::max(a.second, b.second) + 0.5) * 100.0;
    // Rounding outward keeps the integer clip from cutting into the widened area. As y is not
    // flipped, the smaller y goes into the rectangle's top.
    return wxRect(wxPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(bottom))),
                  wxPoint(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(top))));
}

wxPoint DrillPageGeometry::GetFieldDeviceOrigin(bool pdf) const
{
    return wxPoint(m_pageLeft + static_cast<int>(m_view.origin.x * m_fieldZoom),
                   static_cast<int>(GetPdfOffset(pdf) + m_view.origin.y * m_fieldZoom));
}

VECTOR2 DrillPageGeometry::GetCentredOrigin() const
{
    // From the middle of the field to the reference corner (which stands a major grid distance behind the back
    // edge): that corner's offset from the middle of the printable area.
    const VECTOR2 corner = ReferenceCorner(m_field);
    // The distance in pixels from the reference corner to the middle of the field at the current
    // scale, which makes the result depend on the view set before the call.
    const wxSize half = FieldToPanelSize(corner.x, corner.y);
    if (m_fieldZoom == 0.0)
        return VECTOR2();
    // The paper's left edge is left out on purpose: FieldToPanel and GetFieldDeviceOrigin add it
    // themselves, and it would count twice.
    const double x = m_printableWidth / 2 - half.GetWidth() + m_pixelsPerMm * m_marginLeftMm;
    const double y = m_printableHeight / 2 - half.GetHeight() + m_pixelsPerMm * m_marginTopMm;
    return VECTOR2(static_cast<float>(x / m_fieldZoom), static_cast<float>(y / m_fieldZoom));
}

VECTOR2 DrillPageGeometry::GetPageCentre() const
{
    if (m_fieldZoom == 0.0)
        return VECTOR2();
    const double w = m_printableWidth / 2.0;
    const double h = m_printableHeight / 2.0;
    // CentrePageOn solves this same equation for the origin, so both have to measure from the same
    // middle for one to undo the other.
    double cx = w - m_view.origin.x * m_fieldZoom;
    double cy = h - m_view.origin.y * m_fieldZoom;
    cx = m_view.sx != 0.0 ? cx / (m_view.sx * m_fieldZoom) : 0.0;
    cy = m_view.sy != 0.0 ? cy / (m_view.sy * m_fieldZoom) : 0.0;
    return VECTOR2(static_cast<float>(cx), static_cast<float>(cy));
}

VECTOR2 DrillPageGeometry::CentrePageOn(const VECTOR2& centre) const
{
    if (m_fieldZoom == 0.0)
        return VECTOR2();
    const double w = m_printableWidth / 2.0;
    const double h = m_printableHeight / 2.0;
    const double cx = centre.x * m_view.sx * m_fieldZoom;
    const double cy = centre.y * m_view.sy * m_fieldZoom;
    return VECTOR2(static_cast<float>((w - cx) / m_fieldZoom), static_cast<float>((h - cy) / m_fieldZoom));
}

VECTOR2 DrillPageGeometry::PannedOrigin(int dx, int dy) const
{
    if (m_fieldZoom == 0.0)
        return VECTOR2();
    // Pixels become stored units by division: at a zoom of 2, a move of 30 pixels shifts the
    // origin by 15.
    return VECTOR2(static_cast<float>(m_view.origin.x + dx / m_fieldZoom),
                   static_cast<float>(m_view.origin.y + dy / m_fieldZoom));
}

bool DrillPageGeometry::Zoom(double step, PageView& view) const
{
    const double lower = kMinScale;
    const double upper = kMaxScale;
    // The exact comparison works because clamping stores these same values, and a float constant
    // widened to double keeps its value.
    if ((m_view.sx == lower && step < 0.0) || (m_view.sx == upper && step > 0.0))
        return false;
    const double factor = 1.0 + step;
    double sx = m_view.sx * factor;
    double sy = m_view.sy * factor;
    // If either scale passes a limit both take it: 0.48 with a step of 1/15 would give 0.512 and
    // becomes 0.5.
    if (sx < lower || sy < lower)
        sx = sy = lower;
    else if (sx > upper || sy > upper)
        sx = sy = upper;

    // The centre has to be read under the old scale. CentrePageOn reads the scale from its own
    // object, so the new one is set on a copy before the call.
    const VECTOR2 centre = GetPageCentre();
    DrillPageGeometry scaled = *this;
    scaled.m_view.sx = sx;
    scaled.m_view.sy = sy;
    view = scaled.m_view;
    view.origin = scaled.CentrePageOn(centre);
    return true;
}
