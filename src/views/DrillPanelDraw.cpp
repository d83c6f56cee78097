// The drill page drawn onto a device context: the window (through a graphics context), a printer bitmap or a PDF
// page. Page pixels from the paper's top-left corner; the field area in the field's canvas units under the field
// transform (device origin printOrigin x zoom, uniform scale sy x zoom).

#include "views/DrillPanel.h"

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PageFonts.h"
#include "foundation/PdfDocument.h"
#include "foundation/TextDrawing.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "views/DrillPanelGOFunction.h"
#include "views/DrillPanelStripSource.h"
#include "views/HighlightTextCtrl.h"
#include "views/SetCountStrip.h"

#include <wx/bmpbndl.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>
#include <memory>

namespace {

// Cuts towards zero rather than rounding: 2.9 becomes 2 and -2.9 becomes -2. The page's pixel
// positions and font heights go through it.
int Trunc(double value)
{
    return static_cast<int>(value);
}

// The graphics context a page draws through on screen; null for other contexts.
wxGraphicsContext* GraphicsContextOf(wxDC& dc)
{
    // Anything but a wxGCDC, such as the wxMemoryDC of the field cache, gives null, and callers
    // then fall back to plain wxDC calls.
    auto* graphics = dynamic_cast<wxGCDC*>(&dc);
    return graphics ? graphics->GetGraphicsContext() : nullptr;
}

// Restores a context's device origin and user scale when a drawing step ends.
class TransformGuard {
public:
    // Reads the transform at construction, so it must be created before the step moves the origin.
    // Clip, font, pen and brush are not restored.
    explicit TransformGuard(wxDC& dc) : m_dc(dc), m_origin(dc.GetDeviceOrigin()) { dc.GetUserScale(&m_sx, &m_sy); }
    ~TransformGuard()
    {
        m_dc.SetUserScale(m_sx, m_sy);
        m_dc.SetDeviceOrigin(m_origin.x, m_origin.y);
    }

private:
    wxDC& m_dc;
    wxPoint m_origin;
    double m_sx = 1.0;
    double m_sy = 1.0;
};

} // namespace

// Changes the shared m_pageFont but does not select it into a context; callers still need
// dc.SetFont. A height of 0 or less, as integer division gives on a very small page, keeps the
// font's present size.
void DrillPanel::prv_SetPageFont(int pixelHeight, bool bold)
{
    if (!m_pageFont.IsOk())
        m_pageFont = prv_BaseFont();
    if (pixelHeight > 0)
        m_pageFont = qvt::misc::WithPixelHeight(m_pageFont, pixelHeight);
    m_pageFont.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    AdjustFontForPdf();
}

void DrillPanel::AdjustFontForPdf()
{
    // Scales the height the font has at the moment, so it belongs right after a fresh height was
    // set: a second call in a row would apply the factor twice.
    if (!m_pdf || qvt::PdfDocument::kFontScale == 1.0 || !m_pageFont.IsOk())
        return;
    const int height = m_pageFont.GetPixelSize().GetHeight();
    m_pageFont = qvt::misc::WithPixelHeight(m_pageFont, Trunc(height * qvt::PdfDocument::kFontScale));
}

// Draws one page from back to front: desk, header, title, notes, strip, then the clipped field
// with its items, and last the border and the note on missing performers. The private steps read
// m_geometry as it stands, so the layout and the GetGeometry call have to come before them.
void DrillPanel::DrawDrillPage(wxDC& dc, const wxRect* update, const wxSize& size)
{
    const bool pdf = m_pdf;
    prv_LoadPageBitmaps();
    // The page follows the current set again, whatever number was chosen before; the geometry and
    // the text boxes are then read from that set.
    SetDrillSet(-1);
    // On screen the passed size is ignored and the window's client size counts.
    if (IsScreen())
        ComputePageLayout(GetClientSize());
    else
        ComputePageLayout(size != wxDefaultSize ? size : dc.GetSize());
    const DrillPageGeometry& geometry = GetGeometry();
    const double unit = geometry.GetStripUnit();

    dc.SetBackground(*wxWHITE_BRUSH);
    // The white fill is also the paper: the desk is painted only to its left and right afterwards.
    dc.Clear();
    if (IsScreen())
        DrawDeskBackground(dc, geometry.GetPageLeft(), geometry.GetPageWidth());
    // Kept for the return from the field transform further down, as no TransformGuard covers the
    // field part.
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    // Starts each page from the base font, so that no size or weight left by the last page carries
    // over.
    m_pageFont = prv_BaseFont();
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    prv_DrawHeader(dc);
    prv_DrawSetTitle(dc);
    prv_DrawNotes(dc);
    {
        TransformGuard guard(dc);
        const wxPoint strip = geometry.GetStripOrigin();
        // The strip's layout counts from its own corner, so the origin moves there for this step
        // only.
        dc.SetDeviceOrigin(strip.x, strip.y);
        DrawSetCountStrip(dc, unit, pdf);
    }

    const wxRect area = geometry.GetFieldArea(pdf);
    // The area is in page pixels, so the clip is set before DrawGrid switches to the field's
    // origin and scale.
    qvt::misc::SetPageClip(dc, area);
    DrawGrid(dc, pdf, update);
    // Registered functions run under the field transform that DrawGrid leaves behind, so they can
    // draw at FieldToCanvas positions. They come after the performers and arrows, hence on top,
    // and stay inside the field clip. Members of another type are skipped.
    if (const Group* functions = m_drawFunctions->GetGroup(kDrawGroup)) {
        for (int i = 0; i < functions->GetNumberOfMembers(); ++i)
            if (auto function = std::dynamic_pointer_cast<DrillPanelGOFunction>(functions->GetMemberAt(i)))
                (*function)(*this, dc);
    }
    // Back to page pixels with the clip lifted before the border, whose rectangle is the field
    // area in page pixels.
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(sx, sy);
    qvt::misc::ResetPageClip(dc);

    wxPen border(m_locked && IsScreen() ? *wxRED : *wxBLACK, 1, wxPENSTYLE_SOLID);
    border.SetCap(wxCAP_BUTT);
    dc.SetPen(border);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
    DrawNoPerformersNote(dc, unit, pdf);
    dc.SetDeviceOrigin(0, 0);
}

// Draws the logo against the right margin and four lines of text from the left one, all relative
// to the margin corner. It leaves m_pageFont at a sixth of the band; the transform goes back when
// the guard ends.
void DrillPanel::prv_DrawHeader(wxDC& dc)
{
    const DrillPageGeometry& geometry = m_geometry;
    // The header's contents are sized from the band as a page of its width allows.
    const int band = Trunc(geometry.GetHeaderBand());
    const wxPoint margin = geometry.GetMarginTopLeft();
    const bool lower = m_pdf && qvt::PdfDocument::kTextOnBaseline;
    TransformGuard guard(dc);
    dc.SetDeviceOrigin(margin.x, margin.y);

    // The height test also keeps the division below from dividing by zero.
    if (m_logo.IsOk() && m_logo.GetHeight() > 0) {
        // The logo takes three quarters of the band and keeps its proportions. With a band of 100
        // and a logo of 400 x 150, the height is 75, k is 0.5 and the width 200, so it starts 200
        // pixels before the right margin.
        const int height = Trunc(band * 0.75);
        const double k = static_cast<double>(height) / m_logo.GetHeight();
        const int width = Trunc(m_logo.GetWidth() * k);
        // Relative to the margin corner, as everything of the header.
        const int x = geometry.GetPrintableWidth() - width;
        // The device origin is not affected by the user scale, so the logo's corner goes there and
        // the bitmap is drawn at 0, 0.
        dc.SetDeviceOrigin(margin.x + x, margin.y);
        dc.SetUserScale(k, k);
        wxGraphicsContext* context = m_pdf ? GraphicsContextOf(dc) : nullptr;
        if (context) {
            // Made from the first PDF page's context and used again by the following pages, until
            // SetPdf(false) drops it.
            if (m_pdfLogo.IsNull())
                m_pdfLogo = context->CreateBitmap(m_logo);
            context->DrawBitmap(m_pdfLogo, 0, 0, m_logo.GetScaledWidth(), m_logo.GetScaledHeight());
        } else {
            dc.DrawBitmap(m_logo, 0, 0, true);
        }
        // Undone by hand because the text lines below still need the margin corner at scale 1; the
        // guard acts only at the end of the method.
        dc.SetUserScale(1.0, 1.0);
        dc.SetDeviceOrigin(margin.x, margin.y);
    }

    const DrillDocument* document = DrillDocument::GetInstance();
    const ProductionSegment* segment = document->GetCurrentSegment();
    // Names longer than 88 header millimetres end in "..."; the date line is not shortened.
    const float limit = static_cast<float>(geometry.HeaderMm(88));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    int y = 0;
    // Reads y and m_pageFont at the time of the call, so both are set before each line.
    auto line = [&](const wxString& text, bool truncate) {
        dc.SetFont(m_pageFont);
        const wxString shown = truncate ? qvt::misc::TruncateTextToWidth(dc, text, limit, "...") : text;
        qvt::misc::DrawTextAt(dc, shown, wxPoint(0, y), lower);
    };
    // With a band of 120, the production and the segment title are 30 pixels high at y 0 and 34,
    // the writer and the date 20 pixels high at y 74 and 98. Each step is cut to whole pixels
    // before the next is added.
    prv_SetPageFont(band / 4, false);
    line(document->GetProduction().GetName(), true);
    y = Trunc(y + band / 3.5);
    // Without a current segment the title and writer lines are empty, but the lines below keep
    // their places.
    line(segment ? segment->GetTitle() : wxString(), true);
    prv_SetPageFont(band / 6, false);
    y = Trunc(y + band / 3.0);
    line(segment ? segment->GetWriter() : wxString(), true);
    y = Trunc(y + band / 5.0);
    line(_("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d"), false);
    if (IsScreen())
        prv_DrawLockIcon(dc, band);
}

// Builds the title from the current set's measures and rehearsal mark, either of which may be
// missing, and places it below the logo. The logo's size is worked out again as in prv_DrawHeader,
// so the two calculations must stay in step.
void DrillPanel::prv_DrawSetTitle(wxDC& dc)
{
    const DrillPageGeometry& geometry = m_geometry;
    const int band = Trunc(geometry.GetHeaderBand());
    prv_SetPageFont(band / 6, true);
    dc.SetFont(m_pageFont);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    wxString title;
    const wxString measures = sets->GetMusicalMeasures(set, subset);
    if (!measures.empty())
        title = _("mm. ") + measures;
    if (sets->HasRehearsalMark(set, subset))
        title += " " + sets->GetRehearsalMarkLabel(set, subset);
    // Shortened before it is measured, so that the extent belongs to the text really drawn. Both
    // use the bold font selected above.
    title = qvt::misc::TruncateTextToWidth(dc, title, static_cast<float>(geometry.HeaderMm(69)), "...");
    const wxSize extent = dc.GetTextExtent(title);

    // Under a point a little left of the logo's middle, between the logo's bottom and the field area.
    const int logoHeight = Trunc(band * 0.75);
    // Without a usable logo a width of three times its height is assumed (a band of 120 gives 90
    // and 270), so the title still has a place to go.
    const int logoWidth = m_logo.IsOk() && m_logo.GetHeight() > 0
                              ? Trunc(m_logo.GetWidth() * (static_cast<double>(logoHeight) / m_logo.GetHeight()))
                              : logoHeight * 3;
    const wxPoint margin = geometry.GetMarginTopLeft();
    const int logoX = geometry.GetPrintableWidth() - logoWidth + margin.x;
    const int bottom = margin.y + logoHeight;
    const int top = geometry.GetFieldArea(m_pdf).GetTop();
    // The point lies 38% across the logo and one text height above the middle of the gap. With the
    // logo ending at 130, the field starting at 170 and text 16 high, y is 20 + 130 - 16 = 134.
    qvt::misc::DrawTextCentred(dc, title,
                               wxPoint(Trunc(logoX + logoWidth * 0.38), Trunc((top - bottom) / 2 + bottom - extent.y)),
                               m_pdf && qvt::PdfDocument::kTextOnBaseline);
    m_pageFont.SetWeight(wxFONTWEIGHT_NORMAL);
}

// Shows the notes in one of three ways: in the edit control on screen, as a wrapped cell in a PDF,
// and as clipped text on the printer. Without a current subset the text is empty, which also
// empties the control.
void DrillPanel::prv_DrawNotes(wxDC& dc)
{
    const DrillPageGeometry& geometry = m_geometry;
    const int band = geometry.GetBandHeight();
    const wxPoint margin = geometry.GetMarginTopLeft();
    const Subset* subset = prv_CurrentSubset();
    const wxString notes = subset ? subset->GetNotes() : wxString();
    m_pageFont.SetWeight(wxFONTWEIGHT_NORMAL);
    // A band under 6 pixels would give a font height of 0; the font then keeps its size.
    if (band / 6 > 0)
        m_pageFont = qvt::misc::WithPixelHeight(m_pageFont, band / 6);
    // The notes band ends at the bottom of the printable area: a top margin of 40, a printable
    // height of 1000 and a band of 120 put its top at 920.
    const int top = geometry.GetPrintableHeight() + margin.y - band;
    if (IsScreen()) {
        HighlightTextCtrl* field = prv_NotesCtrl();
        {
            // The toolkit sets a font by writing the text again, with text events: they are no typing.
            wxEventBlocker quiet(field, wxEVT_TEXT);
            // Written only when it differs, since this runs at every screen drawing and replacing
            // the text would disturb the cursor of someone typing.
            if (field->GetValue() != notes)
                field->ChangeValue(notes);
            field->SetFont(m_pageFont);
        }
        // The control moves with the page at each drawing; its height of band + 24 matches the
        // clip used for the printer below.
        field->SetSize(margin.x, top + 5, geometry.GetPrintableWidth(), band + 24);
        ShowNotesCtrl(true);
        return;
    }
    dc.SetFont(m_pageFont);
    if (m_pdf) {
        const int y = top + Trunc(2 * geometry.GetPixelsPerMm());
        qvt::DrawWrappedCell(dc, wxRect(margin.x, y, geometry.GetPrintableWidth(), band), notes,
                             std::max(1, dc.GetCharHeight()), 6);
        return;
    }
    // Keeps long notes inside the printable width and at most 24 pixels below the band's end.
    qvt::misc::SetPageClip(dc, wxRect(margin.x, top, geometry.GetPrintableWidth(), band + 24));
    dc.DrawText(notes, margin.x, top + 5);
    qvt::misc::ResetPageClip(dc);
}

// Draws the open or closed lock beside the paper's left edge and stores where it is, so the hit
// area follows the page's latest layout. The colour and the disc behind it show the hover and
// pressed states held by the page input.
void DrillPanel::prv_DrawLockIcon(wxDC& dc, int band)
{
    // At least one pixel, so that a tiny page still asks for a valid bitmap: a band of 120 gives
    // 42, a band of 2 gives 1.
    const int size = std::max(1, Trunc(band * 0.35));
    wxBitmap icon;
    // The closed lock turns red, darker while pressed. The open one passes an invalid colour when
    // not pressed, which makes LoadSvgIcon keep the file's own colours.
    if (m_locked)
        icon = LoadSvgIcon(GetResourceFile("bitmaps/lock.svg"), size, size,
                           m_input->IsLockPressed() ? wxColour(180, 0, 0) : wxColour(255, 0, 0));
    else
        icon = LoadSvgIcon(GetResourceFile("bitmaps/lock-unlock.svg"), size, size,
                           m_input->IsLockPressed() ? wxColour(50, 50, 50) : wxColour());

    const double ppm = m_geometry.GetPixelsPerMm();
    TransformGuard guard(dc);
    // At 4 pixels to the millimetre the origin is 2 pixels into the page and 120 down; with the
    // offset of 4 the icon starts at 6 and 124.
    const wxPoint origin(m_geometry.GetPageLeft() + Trunc(ppm / 2), Trunc(ppm * 30));
    const wxPoint offset(Trunc(ppm), Trunc(ppm));
    dc.SetDeviceOrigin(origin.x, origin.y);
    dc.SetUserScale(1.0, 1.0);
    // Kept in window pixels, origin and offset together, while the drawing below uses the offset
    // alone under the moved origin. Both must change together, or the clickable area leaves the
    // icon.
    m_lockIconRect = wxRect(origin + offset, wxSize(size, size));
    // Drawn before the icon so that it lies behind it. For an icon of 42 the radius is 46 / 2 + 1
    // = 24, a little more than the icon's half width.
    if (m_input->IsLockHovered()) {
        dc.SetBrush(wxBrush(wxColour(0, 0, 0, m_input->IsLockPressed() ? 150 : 100)));
        dc.SetPen(wxPen(m_input->IsLockPressed() ? wxColour(150, 150, 150, 200) : wxColour(200, 200, 200, 150), 1));
        dc.DrawCircle(offset.x + size / 2, offset.y + size / 2 + 1, (size + 4) / 2 + 1);
    }
    dc.DrawBitmap(icon, offset.x, offset.y, true);
}

void DrillPanel::DrawDeskBackground(wxDC& dc, int pageLeft, int pageWidth)
{
    prv_LoadPageBitmaps();
    TransformGuard guard(dc);
    dc.SetUserScale(1.0, 1.0);
    dc.SetDeviceOrigin(0, 0);
    const wxSize size = GetClientSize();
    // The desk on either side of the paper, its texture stretched over the whole window.
    const wxRect desks[] = {wxRect(0, 0, pageLeft, size.y),
                            wxRect(pageLeft + pageWidth + 1, 0, size.x - pageLeft - pageWidth - 1, size.y)};
    for (const wxRect& desk : desks) {
        // A page as wide as the window leaves no desk on a side.
        if (desk.width <= 0 || desk.height <= 0)
            continue;
        qvt::misc::SetPageClip(dc, desk);
        if (m_deskTexture.IsOk() && m_deskTexture.GetWidth() > 0 && m_deskTexture.GetHeight() > 0) {
            wxGraphicsContext* context = GraphicsContextOf(dc);
            if (!context) {
                // Without a graphics context the user scale stretches the texture to the window;
                // the clip set above limits it to this side.
                dc.SetUserScale(static_cast<double>(size.x) / m_deskTexture.GetWidth(),
                                static_cast<double>(size.y) / m_deskTexture.GetHeight());
                dc.DrawBitmap(m_deskTexture, 0, 0, false);
                dc.SetUserScale(1.0, 1.0);
            } else {
                const wxRect key(wxPoint(), size);
                // The stretched texture is kept for as long as the window's size stays the same.
                // It spans the whole window, so the page may move or change width without a new
                // one: the clip picks the visible part.
                if (m_deskSprite.IsNull() || m_deskSpriteKey != key) {
                    wxImage image(size.x, size.y);
                    std::unique_ptr<wxGraphicsContext> scaler(context->GetRenderer()->CreateContextFromImage(image));
                    scaler->DrawBitmap(m_deskTexture, 0, 0, size.x, size.y);
                    // The image receives the drawing when its context is destroyed, so the scaler
                    // has to go before the image is turned into a bitmap.
                    scaler.reset();
                    m_deskSprite = context->CreateBitmapFromImage(image);
                    m_deskSpriteKey = key;
                }
                context->DrawBitmap(m_deskSprite, 0, 0, size.x, size.y);
            }
        } else {
            // Without a texture the desk is a plain grey.
            dc.SetBrush(wxBrush(wxColour(92, 96, 104)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(desk);
        }
        qvt::misc::ResetPageClip(dc);
    }
}

// ---- The field area ----------------------------------------------------------------------------------------------

void DrillPanel::prv_SetFieldTransform(wxDC& dc, bool pdf)
{
    const wxPoint origin = m_geometry.GetFieldDeviceOrigin(pdf);
    const double s = m_geometry.GetFieldScale();
    dc.SetDeviceOrigin(origin.x, origin.y);
    dc.SetUserScale(s, s);
}

// Draws the field at the page's present view into m_fieldBitmap and records that view in the key.
// When the area is empty or over 10000 pixels in a direction, the cache stays invalid and
// prv_DrawField draws the field directly instead.
void DrillPanel::prv_RebuildFieldBitmap()
{
    const wxRect area = m_geometry.GetFieldArea(false);
    m_fieldBitmapValid = false;
    // The context's copy belongs to the old picture; prv_DrawField makes a new one when it is
    // null.
    m_fieldGraphicsBitmap = wxGraphicsBitmap();
    if (area.width <= 0 || area.height <= 0 || area.width > 10000 || area.height > 10000) {
        m_fieldBitmap = wxBitmap();
        return;
    }
    if (!m_fieldBitmap.IsOk() || m_fieldBitmap.GetSize() != area.GetSize())
        m_fieldBitmap = wxBitmap(area.GetSize(), 24);
    wxMemoryDC memory(m_fieldBitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    const wxPoint origin = m_geometry.GetFieldDeviceOrigin(false);
    const double s = m_geometry.GetFieldScale();
    // The bitmap's corner is the field area's corner, so the area's position is taken off: an
    // origin of 300 with the area at 200 becomes 100.
    memory.SetDeviceOrigin(origin.x - area.x, origin.y - area.y);
    memory.SetUserScale(s, s);
    Gui::GetInstance()->DrawField2D(memory, false);
    // The bitmap must leave the memory context before another context draws it.
    memory.SelectObject(wxNullBitmap);

    const PageView& view = m_geometry.GetView();
    // Taken after the field was drawn, because that drawing fixes the canvas origin. Read earlier,
    // the key could hold an old origin and miss at the next repaint.
    m_fieldBitmapKey = {view.sx, view.sy, s, view.origin, area, Gui::GetInstance()->GetCanvasOrigin()};
    m_fieldBitmapValid = true;
}

// Draws the field, from the cache on screen while the grid is shown and directly otherwise. Every
// path ends with the field transform set, which the text boxes, forms, performers and arrows drawn
// next rely on.
void DrillPanel::prv_DrawField(wxDC& dc, bool pdf)
{
    const bool cached = IsScreen() && GetCurrentDisplaySettings()->GetShowGrid();
    if (!cached) {
        prv_SetFieldTransform(dc, pdf);
        Gui::GetInstance()->DrawField2D(dc, pdf);
        return;
    }
    const PageView& view = m_geometry.GetView();
    const double s = m_geometry.GetFieldScale();
    const wxRect area = m_geometry.GetFieldArea(false);
    // The view's values are floating point, so differences up to a millionth count as equal.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
    const FieldBitmapKey& key = m_fieldBitmapKey;
    // Any pan, zoom, resize or move of the canvas origin makes the key differ and forces a
    // rebuild. A change in the field's look that leaves these values alone goes unseen here, so
    // m_fieldBitmapValid must be cleared for it.
    const bool valid = m_fieldBitmapValid && m_fieldBitmap.IsOk() && near(key.sx, view.sx) && near(key.sy, view.sy) &&
                       near(key.scale, s) && near(key.origin.x, view.origin.x) &&
                       near(key.origin.y, view.origin.y) && key.area == area &&
                       key.canvasOrigin == Gui::GetInstance()->GetCanvasOrigin();
    if (!valid)
        prv_RebuildFieldBitmap();
    if (IsScreen() && m_fieldBitmapValid) {
        // The cached bitmap is in page pixels and already scaled, so it is copied at scale 1 and
        // the field transform is set again afterwards.
        dc.SetDeviceOrigin(0, 0);
        dc.SetUserScale(1.0, 1.0);
        if (wxGraphicsContext* context = GraphicsContextOf(dc)) {
            // Converted once after each rebuild; later repaints copy it as it is.
            if (m_fieldGraphicsBitmap.IsNull())
                m_fieldGraphicsBitmap = context->CreateBitmap(m_fieldBitmap);
            context->DrawBitmap(m_fieldGraphicsBitmap, area.x, area.y, area.width, area.height);
        } else {
            dc.DrawBitmap(m_fieldBitmap, area.x, area.y, false);
        }
        prv_SetFieldTransform(dc, pdf);
        return;
    }
    // Reached when the rebuild refused the area's size.
    prv_SetFieldTransform(dc, pdf);
    Gui::GetInstance()->DrawField2D(dc, pdf);
}

// Draws the layers of the field area in their fixed order: field, text boxes, forms on screen
// only, performers, then arrows. The update rectangle limits the performers alone, and the
// transform is left in canvas units for the caller.
void DrillPanel::DrawGrid(wxDC& dc, bool pdf, const wxRect* update)
{
    prv_DrawField(dc, pdf);
    // After the field, which fixes the canvas origin the clip is measured from.
    wxRect clip;
    // Without an update rectangle the clip stays empty and null is passed on below, so no
    // performer is left out for lying outside it.
    if (update && !update->IsEmpty())
        clip = GetGeometry().PageRectToFieldClip(*update, pdf);

    PerformerPage page;
    page.canvasOrigin = Gui::GetInstance()->GetCanvasOrigin();
    // True for PDF pages as well as for the printer.
    page.printing = !IsScreen();
    page.pdf = pdf;
    page.graphics = GraphicsContextOf(dc);
    // Screen and PDF keep separate sprites. When neither set can start on this context,
    // page.sprites keeps its default.
    if (IsScreen() && page.graphics && m_sprites.Begin(*page.graphics))
        page.sprites = &m_sprites;
    else if (pdf && page.graphics && m_pdfSprites.BeginVector(*page.graphics))
        page.sprites = &m_pdfSprites;
    page.drawHighlight = [](wxDC& target, const wxPoint& point) { Gui::GetInstance()->DrawHighlightBitmap(target, point); };
    // A text box is a note on the chart: its paper hides the grid under it, never a form or a performer.
    DrawTextBoxes(dc, pdf);
    if (IsScreen())
        prv_DrawForms(dc);
    PerformerListSingleton::GetInstance()->DrawPerformersOnPage(dc, -1, -1, page, clip.IsEmpty() ? nullptr : &clip);
    DrawArrows(dc);
}

// ---- Forms -------------------------------------------------------------------------------------------------------

void DrillPanel::prv_DrawForms(wxDC& dc)
{
    Subset* subset = prv_CurrentSubset();
    if (!subset || !GetCurrentDisplaySettings()->GetShowForms())
        return;
    // In canvas units, a hundred to a field unit.
    constexpr int kDotRadius = 9;
    constexpr int kHandleRadius = 16;
    const wxColour kOutline(70, 110, 170);
    const wxColour kSelectedOutline(20, 60, 150);
    const wxColour kFirstDot(204, 0, 204);
    const wxColour kHandle(250, 210, 40);
    // Field position to whole canvas units; the field transform must be in force for what is drawn
    // with it.
    auto at = [this](const VECTOR2& p) {
        const VECTOR3 c = FieldToCanvas(VECTOR3(p.x, p.y, 0.0f));
        return wxPoint(Trunc(c.x), Trunc(c.y));
    };
    for (const std::shared_ptr<Form>& form : subset->GetForms()) {
        if (!form)
            continue;
        const bool selected = form->IsSelected();
        // The width is in canvas units, and the helper keeps it at one pixel or more when the page
        // is zoomed far out.
        const int width = qvt::misc::PenWidthAtLeastOnePixel(dc, selected ? 6 : 4);
        dc.SetPen(wxPen(selected ? kSelectedOutline : kOutline, width));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        for (const FormOutline& outline : form->GetOutlines()) {
            std::vector<wxPoint> points;
            for (const VECTOR2& p : outline.points)
                points.push_back(at(p));
            // DrawLines does not close a figure, so a closed outline repeats its first point at
            // the end.
            if (outline.closed && !points.empty())
                points.push_back(points.front());
            if (points.size() > 1)
                dc.DrawLines(static_cast<int>(points.size()), points.data());
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (int i = 0; i < form->GetDotCount(); ++i) {
            const Dot* dot = form->GetDot(i);
            if (!dot)
                continue;
            const VECTOR3& p = dot->GetPosition();
            // The first dot has its own colour, selected or not, so the form's starting end can be
            // told.
            dc.SetBrush(wxBrush(i == 0 ? kFirstDot : (selected ? *wxBLACK : wxColour(90, 90, 90))));
            dc.DrawCircle(at(VECTOR2(p.x, p.y)), kDotRadius);
        }
        // Handles belong to selected forms only and come after the dots, so they cover them.
        if (!selected)
            continue;
        dc.SetPen(wxPen(wxColour(60, 50, 0), qvt::misc::PenWidthAtLeastOnePixel(dc, 2)));
        dc.SetBrush(wxBrush(kHandle));
        for (const FormHandle& handle : form->GetHandles())
            dc.DrawCircle(at(handle.at), kHandleRadius);
    }
}

// ---- Page items --------------------------------------------------------------------------------------------------

void DrillPanel::DrawTextBoxes(wxDC& dc, bool pdf)
{
    DrillSet* set = GetDrillSet();
    // GetDrillSet is null while a drill is loading; the page then has no boxes.
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return;
    for (DrillTextCtrlObj& box : *boxes) {
        dc.SetPen(wxPen(*wxBLACK, qvt::misc::PenWidthAtLeastOnePixel(dc, 1)));
        dc.SetBrush(*wxWHITE_BRUSH);
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        const wxRect rect = FieldRectToCanvasRect(a.x, a.y, b.x, b.y);
        // The font size is stored in field units. Converting a rectangle of that height gives it
        // in canvas units, so the text grows and shrinks with the field.
        const int height = FieldRectToCanvasRect(0, 0, 0, box.GetFontFieldSize()).GetHeight() - 1;
        wxFont font = qvt::misc::IsChineseInterface() ? qvt::misc::MakeCjkPageFont(20) : box.GetFont();
        const double scale = pdf ? qvt::PdfDocument::kFontScale : 1.0;
        // A height under 1 falls back to 50 canvas units; the PDF factor applies to either.
        font = qvt::misc::WithPixelHeight(font, Trunc((height < 1 ? 50 : height) * scale));
        dc.SetFont(font);
        dc.DrawRectangle(rect);
        const wxString text = box.GetText();
        if (!text.empty()) {
            // Measures in the font selected above, so dc.SetFont has to come first. The 10 units
            // are the inset of 5 on both sides made by Deflate below: a box 200 wide wraps at 190.
            const auto wrapped = prv_FormatTextBoxString(dc, text, rect.width - 10);
            if (wrapped.first.empty()) {
                wxLogWarning("DrillPanel::DrawTextBoxes: text box is too small to fit any letters");
            } else {
                wxRect inner = rect;
                inner.Deflate(5);
                // Here the PDF writer takes a text position as the baseline, so the text moves
                // down by one character height to start inside the box.
                if (pdf && qvt::PdfDocument::kTextOnBaseline)
                    inner.y += dc.GetCharHeight();
                dc.SetTextForeground(*wxBLACK);
                dc.DrawLabel(wrapped.first, inner, wxALIGN_LEFT | wxALIGN_TOP);
            }
        }
        // The resize and rotate handles are editing aids and stay off printer and PDF pages.
        if (box.IsSelected() && IsScreen()) {
            box.GetWidgetExpand().DrawDC(dc, *this);
            WidgetRotate rotate(box.GetRotateAngle());
            rotate.SetCenter(box.GetRotateCenter());
            rotate.DrawDC(dc, *this, true);
        }
    }
}

// Draws each print arrow as a straight line between the curve's first and last points, with a dot
// at the start and a head at the end, in canvas units. Null entries are skipped.
void DrillPanel::DrawArrows(wxDC& dc)
{
    Subset* subset = prv_CurrentSubset();
    if (!subset)
        return;
    dc.SetPen(wxPen(*wxBLACK, qvt::misc::PenWidthAtLeastOnePixel(dc, 1)));
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const std::shared_ptr<Bezier>& arrow : subset->GetPrintArrows()) {
        if (!arrow)
            continue;
        const VECTOR3 start = FieldToCanvas(arrow->GetPointAt(0.0f));
        const VECTOR3 end = FieldToCanvas(arrow->GetPointAt(1.0f));
        dc.DrawLine(Trunc(start.x), Trunc(start.y), Trunc(end.x), Trunc(end.y));
        // The head takes its direction from the curve just before its end, not from the straight
        // line drawn.
        const float angle = -arrow->GetAngleAtPercent(0.99f);
        wxPoint head[3];
        // Offsets from the line's end, turned about it: the tip lies 10 units to one side, the
        // base 10 to the other and 40 wide. DrawPolygon adds the end point.
        const VECTOR2 corners[3] = {{0, 10}, {20, -10}, {-20, -10}};
        for (int i = 0; i < 3; ++i) {
            const VECTOR2 turned = RotateVector2(corners[i], angle);
            head[i] = wxPoint(Trunc(turned.x), Trunc(turned.y));
        }
        dc.DrawPolygon(3, head, Trunc(end.x), Trunc(end.y));
        dc.DrawCircle(Trunc(start.x), Trunc(start.y), 10);
    }
}

// Draws the rubber band from the press point to the mouse in canvas units, so it needs the field
// transform, as the registered draw functions have it.
void DrillPanel::prv_DrawSelectionSquare(wxDC& dc)
{
    if (m_printing)
        return;
    const PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    const VECTOR3 a = FieldToCanvas(performers->GetMouseDownPoint());
    const VECTOR3 b = FieldToCanvas(performers->GetMousePoint());
    wxPen pen(wxColour("Orange"), qvt::misc::PenWidthAtLeastOnePixel(dc, 8), wxPENSTYLE_LONG_DASH);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Sorting the corners makes the drag direction irrelevant: a press at (300, 50) and the mouse
    // at (100, 200) give (100, 50) to (300, 200).
    dc.DrawRectangle(wxRect(wxPoint(Trunc(std::min(a.x, b.x)), Trunc(std::min(a.y, b.y))),
                            wxPoint(Trunc(std::max(a.x, b.x)), Trunc(std::max(a.y, b.y)))));
}

// Lets SetCountStrip place everything for the current set and subset, then draws the result.
// Positions count from the strip's origin, which the caller sets. m_pageFont serves as a work font
// here and is put back at the end.
void DrillPanel::DrawSetCountStrip(wxDC& dc, double unit, bool pdf)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const wxFont base = m_pageFont;
    auto fontFor = [&](StripFont kind) {
        // With a unit of 3, labels are 6 pixels high, the current entry 12 and the other kinds 15;
        // only labels are not bold.
        const int height = Trunc(unit * (kind == StripFont::Label ? 2 : kind == StripFont::Current ? 4 : 5));
        prv_SetPageFont(height, kind != StripFont::Label);
        return m_pageFont;
    };
    const DrillPanelStripSource source;
    // The layout measures text with the same fonts the drawing loop uses; if they differed, the
    // widths it reserves would not fit the text.
    const SetCountStrip strip(source, [&](const wxString& text, StripFont kind) {
        dc.SetFont(fontFor(kind));
        return dc.GetTextExtent(text);
    });
    const StripLayout layout = strip.Layout(set, subset, unit, m_geometry.HeaderMm(1.0));
    const bool lower = pdf && qvt::PdfDocument::kTextOnBaseline;

    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, std::max(1, layout.penWidth), wxPENSTYLE_SOLID));
    {
        // The block ends the batch before the dots and marker are drawn.
        qvt::misc::LineBatch lines(dc);
        for (const StripLine& line : layout.lines)
            lines.Add(line.from.x, line.from.y, line.to.x, line.to.y);
    }
    for (const wxPoint& dot : layout.dots)
        dc.DrawCircle(dot, std::max(1, layout.dotRadius));
    // The marker is drawn only when the layout supplies a full triangle.
    if (layout.marker.size() == 3)
        dc.DrawPolygon(3, layout.marker.data(), 0, 0, wxODDEVEN_RULE);
    for (const StripText& text : layout.texts) {
        dc.SetFont(fontFor(text.font));
        dc.SetTextForeground(text.font == StripFont::Warning ? *wxRED : *wxBLACK);
        if (text.centred)
            qvt::misc::DrawTextCentred(dc, text.text, text.at, lower);
        else
            qvt::misc::DrawTextAt(dc, text.text, text.at, lower);
    }
    dc.SetTextForeground(*wxBLACK);
    m_pageFont = base;
}

// Warns in red when no visible performer belongs to the current subset. The origin and scale are
// reset even when nothing is drawn, and the text colour and background mode are put back after the
// note.
void DrillPanel::DrawNoPerformersNote(wxDC& dc, double unit, bool /*pdf*/)
{
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1.0, 1.0);
    if (m_printing)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // One visible performer with this subset is enough to leave the note out.
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer && performer->IsVisible() && performer->HasSubset(set, subset))
            return;
    prv_SetPageFont(Trunc(unit * 5), true);
    dc.SetFont(m_pageFont);
    dc.SetTextForeground(*wxRED);
    dc.SetTextBackground(*wxWHITE);
    // The solid background paints white behind the letters, so the note can be read over the
    // field.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawText(_("Note: No visible performers currently attached to this subset"),
                m_geometry.GetPageLeft() + Trunc(unit * 10), Trunc(unit * 50));
    m_pageFont.SetWeight(wxFONTWEIGHT_NORMAL);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
}

// Returns a bitmap in every case: a missing file or a failed load gives the blank one of the
// requested size, so callers need no check of their own.
wxBitmap DrillPanel::LoadSvgIcon(const wxString& path, int width, int height, const wxColour& colour)
{
    wxBitmap blank(width, height, 32);
    if (!wxFileExists(path))
        return blank;
    wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(path, wxSize(width, height));
    if (!bundle.IsOk())
        return blank;
    wxBitmap bitmap = bundle.GetBitmap(wxSize(width, height));
    if (!bitmap.IsOk())
        return blank;
    // An invalid colour means the picture is wanted as drawn.
    if (!colour.IsOk())
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    unsigned char* rgb = image.GetData();
    // Walks three bytes per pixel, which relies on the bitmap having the size asked for: 24 x 24
    // is 576 pixels and 1728 bytes. Only pure black is replaced; transparency is held apart from
    // these bytes, so soft edges stay.
    for (int i = 0; i < width * height; ++i, rgb += 3) {
        if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) {
            rgb[0] = colour.Red();
            rgb[1] = colour.Green();
            rgb[2] = colour.Blue();
        }
    }
    return wxBitmap(image);
}
