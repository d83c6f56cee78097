// The field drawn in 2D for the drill page, the printer and PDF pages: the floor picture, the grid, the football
// markings, the outline and the "Front" and "Back" labels, in canvas units (100 per field unit, y down towards
// the front sideline). The drawing area is the field plus one major grid distance on every side; the field
// centre is the canvas origin, stored on every call for the page and the performer drawing.

#include "field/Gui.h"

#include "field/CanvasGridIterator.h"
#include "field/GuiGL.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageAlpha.h"
#include "foundation/PageFonts.h"
#include "foundation/PdfDocument.h"
#include "foundation/ResourcePaths.h"
#include "foundation/TextDrawing.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <cmath>

namespace {

// The drawing's frame in canvas units.
struct Frame {
    double W = 0;   // field width
    double H = 0;   // field depth
    double Mw = 0;  // major grid distance across the width
    double Md = 0;  // major grid distance across the depth
    double mw = 0;  // minor grid distance across the width
    // The field centre in whole canvas units. x is counted from the field's left edge, but y from
    // the top of the drawing area, so cy includes the margin Md and cx has no such term.
    int cx = 0;
    int cy = 0;
};

// Cuts toward zero, so 1782.5 becomes 1782 and -17.5 becomes -17. Coordinates in the left margin
// are negative and move toward the field, not away from it.
int Trunc(double value)
{
    return static_cast<int>(value);
}

void Line(qvt::misc::LineBatch& lines, double x1, double y1, double x2, double y2)
{
    lines.Add(Trunc(x1), Trunc(y1), Trunc(x2), Trunc(y2));
}

// Back and front hash rows below the top of the drawing area, by field type.
bool HashRows(int fieldType, double Md, double& back, double& front)
{
    struct Rows {
        int type;
        double back;
        double front;
    };
    // Distances are from the back sideline, and the caller's Md is added to reach canvas y: a
    // college field with Md = 150 gives rows at 750 and 1150.
    static const Rows rows[] = {{FIELD_COLLEGE, 600, 1000},        {FIELD_HIGH_SCHOOL, 533.3, 1066.6},
                                {FIELD_PERFECT_COLLEGE, 600, 975}, {FIELD_PERFECT_HIGH_SCHOOL, 525, 1050},
                                {FIELD_390_BY_195, 720, 1230},     {FIELD_PROFESSIONAL, 709, 893}};
    for (const Rows& r : rows) {
        if (r.type == fieldType) {
            back = Md + r.back;
            front = Md + r.front;
            return true;
        }
    }
    // A type without a row leaves both outputs untouched, and the caller then draws no markings.
    return false;
}

wxPen MakePen(const wxDC& dc, const wxColour& colour, int width)
{
    wxPen pen(colour, qvt::misc::PenWidthAtLeastOnePixel(dc, width), wxPENSTYLE_SOLID);
    // Butt caps end a line exactly at its coordinates. wxWidgets' default round caps would
    // lengthen the short ticks by half the pen width at each end.
    pen.SetCap(wxCAP_BUTT);
    return pen;
}

} // namespace

// Paints from the bottom up: picture, grid, markings, outline, labels. Each step covers those
// before it, so the order matters, and the origin has to be stored before the helpers that read it
// run.
void Gui::DrawField2D(wxDC& dc, bool pdf)
{
    Frame f;
    f.W = halfSize[0] * 10.0 * 10.0 * 2.0;
    f.H = halfSize[1] * 10.0 * 10.0 * 2.0;
    f.Mw = gridDistanceBetweenMajorLines[0] * 10.0;
    f.Md = gridDistanceBetweenMajorLines[1] * 10.0;
    // With no divisions the minor distance is 0 instead of a division by zero. It only pushes the
    // side markers outward, so they then start right at the ends of the lines.
    f.mw = gridDivisionsBetweenMajorLines[0] != 0 ? f.Mw / gridDivisionsBetweenMajorLines[0] : 0.0;
    f.cx = Trunc(f.W / 2);
    f.cy = Trunc(f.H / 2 + f.Md);
    canvasOrigin[0] = f.cx;
    canvasOrigin[1] = f.cy;
    const bool lower = pdf && qvt::PdfDocument::kTextOnBaseline;

    dc.SetPen(MakePen(dc, printColors.majorColor.GetWxColour(), 1));
    prv_DrawFloorPicture2D(dc, f.W, f.H, f.Md);
    bool gridShown = false;
    if (GetCurrentDisplaySettings()->GetShowGrid()) {
        prv_DrawGrid2D(dc, f.W, f.H, f.Mw, f.Md, f.mw);
        gridShown = true;
    }
    if (fieldType != FIELD_CUSTOM)
        prv_DrawMarkings2D(dc, f.W, f.H, f.Md, lower);

    // On a custom floor with its grid shown, the outline takes the colour of the grid's main
    // lines; otherwise it takes the major colour.
    const wxColour outline = fieldType == FIELD_CUSTOM && gridShown ? printColors.minorColor.GetWxColour()
                                                                      : printColors.majorColor.GetWxColour();
    dc.SetPen(MakePen(dc, outline, lineWidth));
    // The markings leave a solid brush selected, which would fill the rectangle and hide
    // everything inside the field.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, Trunc(f.Md), Trunc(f.W), Trunc(f.H));
    prv_DrawFrontBack2D(dc, f.H, f.Md, lower);
}

void Gui::prv_DrawFloorPicture2D(wxDC& dc, double W, double H, double Md)
{
    if (!isUsingTexture || !GlobalSettings::GetInstance()->GetCanvasTexturesEnabled() || !floorBitmap.IsOk())
        return;
    const double bw = floorBitmap.GetWidth();
    const double bh = floorBitmap.GetHeight();
    // These sizes are divisors below, and a field size of zero would also give a scale of zero.
    if (bw <= 0 || bh <= 0 || W <= 0 || H <= 0)
        return;
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    // The picture fills the field rectangle exactly, whatever its own size.
    dc.SetUserScale(sx * W / bw, sy * H / bh);
    // The position is scaled too, so the margin is divided by the vertical factor first. With H =
    // 1600, bh = 800 and Md = 150 the factor is 2, and y = 75 lands at 150.
    dc.DrawBitmap(floorBitmap, 0, Trunc(Md / (H / bh)), false);
    // The later drawing expects plain canvas units, so the caller's scale is put back.
    dc.SetUserScale(sx, sy);
}

void Gui::prv_DrawGrid2D(wxDC& dc, double W, double H, double Mw, double Md, double mw)
{
    CanvasGridIterator* depth = gridIteratorDepth.get();
    CanvasGridIterator* width = gridIteratorWidth.get();
    if (!depth || !width)
        return;
    const wxPoint origin = GetCanvasOrigin();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(MakePen(dc, printColors.stepColor.GetWxColour(), 1));
    {
        // The inner scope ends this batch before the pen changes for the main lines.
        qvt::misc::LineBatch lines(dc);
        depth->Reset();
        // Small lines come in field units with y up, hence the factor 100 and the subtraction: y =
        // 2 with the origin at 950 is drawn at 750.
        for (float y : depth->GetSmallLines())
            Line(lines, -Mw, origin.y - y * 100.0, W + Mw, origin.y - y * 100.0);
        width->Reset();
        for (float x : width->GetSmallLines())
            Line(lines, x * 100.0 + origin.x, 0, x * 100.0 + origin.x, H + 2 * Md);
    }

    dc.SetPen(MakePen(dc, printColors.minorColor.GetWxColour(), 4));
    const bool custom = fieldType == FIELD_CUSTOM;
    if (custom && GetFontSmall()) {
        dc.SetFont(*GetFontSmall());
        dc.SetTextForeground(printColors.minorColor.GetWxColour());
    }
    // Reads the marker at the iterator's current place, so it must follow GetNextCanvas. Field
    // types other than custom get an empty text and therefore no markers.
    auto marker = [&](CanvasGridIterator& it, wxSize& extent) {
        wxString text;
        if (custom)
            it.GetGridMarkerPruned(text);
        if (!text.empty())
            extent = dc.GetTextExtent(text);
        return text;
    };
    // A marker text is drawn over the lines before it, as line by line.
    qvt::misc::LineBatch lines(dc);
    width->Reset();
    while (width->HasNext()) {
        // Already a canvas coordinate, unlike the small lines, so neither scale nor origin is
        // applied.
        const double x = width->GetNextCanvas();
        Line(lines, x, 0, x, H + 2 * Md);
        wxSize e;
        const wxString text = marker(*width, e);
        if (text.empty())
            continue;
        lines.Flush();
        dc.DrawText(text, Trunc(x - e.x / 2), Trunc(H + 2 * Md + e.y - e.y / 2));
        // Text turned by 180 degrees runs left and up from its anchor, so the anchor is the far
        // corner. For a height of 21 it sits at -11, matching the gap of 11 below the bottom edge.
        dc.DrawRotatedText(text, Trunc(x + e.x / 2), -e.y + e.y / 2, 180.0);
    }
    depth->Reset();
    while (depth->HasNext()) {
        const double y = depth->GetNextCanvas();
        Line(lines, -Mw, y, W + Mw, y);
        wxSize e;
        const wxString text = marker(*depth, e);
        if (text.empty())
            continue;
        lines.Flush();
        // The text's right end stops one minor distance beyond the end of the line; the turned
        // copy on the other side mirrors this.
        dc.DrawText(text, Trunc(-e.x - (Mw + mw)), Trunc(y - e.y / 2));
        dc.DrawRotatedText(text, Trunc(W + Mw + mw + e.x), Trunc(y + e.y / 2), 180.0);
    }
}

void Gui::prv_DrawMarkings2D(wxDC& dc, double W, double H, double Md, bool lower)
{
    double rowA = 0;
    double rowB = 0;
    if (!HashRows(fieldType, Md, rowA, rowB))
        return;
    const double t = Md / 3.0;
    const wxColour major = printColors.majorColor.GetWxColour();
    dc.SetPen(MakePen(dc, major, 5));
    {
        qvt::misc::LineBatch lines(dc);
        // Steps of 150 are five yards, from goal line to goal line: a width of 3600 gives 21
        // lines, from 300 to 3300.
        for (double x = 300; x <= W - 300; x += 150) {
            Line(lines, x - 37.5, rowA, x + 37.5, rowA);
            Line(lines, x - 37.5, rowB, x + 37.5, rowB);
            Line(lines, x, Md, x, Md + H);
            // The last goal line has no interval after it to fill with ticks.
            if (x >= W - 300)
                continue;
            // One-yard ticks at 30, 60, 90 and 120 past the line. They point inward from the
            // sidelines and from each hash row toward its nearer sideline.
            for (double tx = x + 30; tx <= x + 120; tx += 30) {
                Line(lines, tx, Md, tx, Md + t);
                Line(lines, tx, Md + H, tx, Md + H - t);
                Line(lines, tx, rowA, tx, rowA - t);
                Line(lines, tx, rowB, tx, rowB + t);
            }
        }
    }
    prv_DrawYardNumbers2D(dc, W, H, Md, lower);

    dc.SetPen(MakePen(dc, major, 1));
    dc.SetBrush(wxBrush(major));
    const int cx = canvasOrigin[0];
    const int cy = canvasOrigin[1];
    // Each polygon is a slanted sliver through the centre; the second mirrors the first top to
    // bottom, and together they form the X.
    const wxPoint first[] = {{Trunc(cx - 30), Trunc(cy - 20)}, {Trunc(cx - 17.5), Trunc(cy - 15)},
                             {Trunc(cx + 30), Trunc(cy + 20)}, {Trunc(cx + 17.5), Trunc(cy + 15)}};
    const wxPoint second[] = {{Trunc(cx - 30), Trunc(cy + 20)}, {Trunc(cx - 17.5), Trunc(cy + 15)},
                              {Trunc(cx + 30), Trunc(cy - 20)}, {Trunc(cx + 17.5), Trunc(cy - 15)}};
    dc.DrawPolygon(4, first, 0, 0, wxWINDING_RULE);
    dc.DrawPolygon(4, second, 0, 0, wxWINDING_RULE);
}

void Gui::prv_DrawYardNumbers2D(wxDC& dc, double W, double H, double Md, bool lower)
{
    // Without the large font only the numbers are left out; the centre mark is still drawn.
    if (!GetFontLarge())
        return;
    const wxFont numbers = qvt::misc::WithPixelHeight(*GetFontLarge(), 80);
    dc.SetFont(numbers);
    dc.SetTextForeground(printColors.fieldNumbersColor.GetWxColour());
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int n = 50; n >= 0; n -= 5) {
        const wxString text = wxString::Format("%d", n);
        wxCoord w = 0;
        wxCoord h = 0;
        wxCoord descent = 0;
        wxCoord leading = 0;
        dc.GetTextExtent(text, &w, &h, &descent, &leading);
        // A yard is 30 units, counted from either goal line. On a width of 3600, 20 stands at 900
        // and 2700, and both places for 50 meet at 1800.
        for (double x : {30.0 * n + 300.0, W - (30.0 * n + 300.0)}) {
            qvt::misc::DrawTextAt(dc, text, wxPoint(Trunc(x - w / 2), Trunc(H - 283 + Trunc(Md))), lower);
            qvt::misc::DrawRotatedText(dc, text, wxPoint(Trunc(x + w / 2), Trunc(Md) + leading + 283), 180.0,
                                       lower);
        }
    }
}

void Gui::prv_DrawFrontBack2D(wxDC& dc, double H, double Md, bool lower)
{
    const int height = fieldType == FIELD_CUSTOM ? 15 : 45;
    wxFont font;
    if (qvt::misc::IsChineseInterface())
        font = qvt::misc::MakeCjkPageFont(height);
    else if (GetFontSmall())
        font = *GetFontSmall();
    else
        font = wxFont(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_SWISS).Bold());
    // Whichever font was chosen is brought to the same height, since the small font may have
    // another size.
    font = qvt::misc::WithPixelHeight(font, height);
    dc.SetFont(font);
    dc.SetTextForeground(printColors.majorColor.GetWxColour());
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString back = _("Back");
    const int cx = canvasOrigin[0];
    qvt::misc::DrawTextCentred(dc, _("Front"), wxPoint(cx, Trunc(H + 2 * Md)), lower);
    // Lifted by its own height, measured in the font just set, to stay above the drawing area.
    qvt::misc::DrawTextCentred(dc, back, wxPoint(cx, -dc.GetTextExtent(back).y), lower);
}

void Gui::DrawHighlightBitmap(wxDC& dc, const wxPoint& point) const
{
    if (!m_selectionCircleMade) {
        // Set before loading, so a missing image is tried once and not on every draw; the bitmap
        // then stays invalid and nothing is drawn.
        m_selectionCircleMade = true;
        // The 3D view's highlight circle, its shape in red.
        wxImage circle;
        if (qvt::field::LoadImageQuietly(circle, qvt::ResourcePaths::GetPath("bitmaps/Highlighter/HiCircle.png"))) {
            qvt::EnsureShapeAlpha(circle);
            const int width = circle.GetWidth(), height = circle.GetHeight();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (circle.GetRed(x, y) == 0 && circle.GetGreen(x, y) == 0 && circle.GetBlue(x, y) == 0)
                        circle.SetRGB(x, y, 255, 0, 0);
            // Scaled after the recolouring, because smooth scaling blends edge pixels and the test
            // for pure black would miss them. The offset of 26 below is half of this 52 and must
            // change with it.
            selectionCircleBitmap = wxBitmap(circle.Scale(52, 52, wxIMAGE_QUALITY_HIGH));
        }
    }
    if (selectionCircleBitmap.IsOk())
        dc.DrawBitmap(selectionCircleBitmap, point.x - 26, point.y - 26, false);
}
