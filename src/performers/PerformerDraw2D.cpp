// A performer on the drill page, the printer and PDF pages: its marker image at its current position, its tag
// beside it on a leader line, or its prop. Canvas units (100 per field unit, y down) from the canvas origin of the
// last 2D field drawing.

#include "performers/Performer.h"

#include "foundation/GlobalSettings.h"
#include "foundation/PageFonts.h"
#include "foundation/PageSprites.h"
#include "foundation/PdfDocument.h"
#include "foundation/TextDrawing.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "setdata/PropBase.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/log.h>

namespace {

// Without a marker image a performer is a dot of this radius, in canvas units.
constexpr int kPlainDotRadius = 16;

// Scales field units by 100, flips y and adds the canvas origin, then cuts the fraction off toward
// zero. Position (2.5, 1.0) with origin (400, 300) becomes (650, 200).
wxPoint PagePoint(const VECTOR3& position, const wxPoint& origin)
{
    return wxPoint(static_cast<int>(position.x * 100.0f + origin.x), static_cast<int>(position.y * -100.0f + origin.y));
}

// A graphics context takes precedence, then the printing route, then a stretched blit from a
// memory DC.
void DrawMarkerBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& rect, bool printing, wxMemoryDC* memory,
                      wxGraphicsContext* context)
{
    if (context) {
        context->DrawBitmap(bitmap, rect.x, rect.y, rect.width, rect.height);
    } else if (printing) {
        double sx = 1.0;
        double sy = 1.0;
        dc.GetUserScale(&sx, &sy);
        const wxPoint origin = dc.GetDeviceOrigin();
        // The bitmap is drawn at (0, 0), so the device origin has to carry the position, and that
        // is in device units: with scale 2, rect.x 50 and origin 10 it moves to 110. Halving the
        // user scale then shrinks the image to half its pixels, the size Draw gives rect; the
        // width and height of rect aren't read here.
        dc.SetDeviceOrigin(origin.x + static_cast<int>(rect.x * sx), origin.y + static_cast<int>(rect.y * sy));
        dc.SetUserScale(sx / 2, sy / 2);
        dc.DrawBitmap(bitmap, 0, 0, true);
        // Both settings go back to what they were, or the label and the next performer would be
        // drawn shifted and at half size.
        dc.SetUserScale(sx, sy);
        dc.SetDeviceOrigin(origin.x, origin.y);
    } else {
        wxMemoryDC own;
        wxMemoryDC& source = memory ? *memory : own;
        source.SelectObjectAsSource(bitmap);
        dc.StretchBlit(rect.x, rect.y, rect.width, rect.height, &source, 0, 0, bitmap.GetWidth(),
                       bitmap.GetHeight(), wxCOPY, true);
        // A bitmap can be selected into only one memory DC at a time, so it is released here; the
        // caller's DC outlives this call and would otherwise keep hold of it.
        source.SelectObject(wxNullBitmap);
    }
}

} // namespace

// Paints from back to front: highlight, marker or dot, then the label. Props leave at once through
// DrawProp and don't use the highlight callback.
void Performer::Draw(wxDC& dc, int set, int subset, const PerformerPage& page, bool selected)
{
    if (isProp) {
        DrawProp(dc, set, subset, page, selected);
        return;
    }
    const wxPoint point = PagePoint(position.GetPosition(), page.canvasOrigin);
    if (selected && !page.printing && page.drawHighlight)
        page.drawHighlight(dc, point);

    const GlobalSettings* settings = GlobalSettings::GetInstance();
    const bool plainColour = settings->GetPrintColourAllPerformers();
    wxBitmap bitmap = markerBitmap;
    PerformerServices* services = PerformerServices::Installed();
    if (plainColour && services)
        bitmap = services->CreatePerformerMarkerBitmap(marker, settings->GetPrintPerformerColour());
    if (bitmap.IsOk()) {
        const int w = bitmap.GetWidth();
        const int h = bitmap.GetHeight();
        const int offset = h > 64 ? 16 : 0;
        // The marker takes half its pixel size, centred on the point unless the image is taller
        // than 64 pixels, which moves it 16 units down. A 64 by 128 image at (x, y) gets the
        // rectangle from (x - 16, y - 16), 32 wide and 64 high.
        const wxRect rect(point.x - w / 4, point.y - h / 4 + offset, w / 2, h / 2);
        if (page.leaders)
            page.leaders->FlushUnder(rect);
        if (page.sprites)
            page.sprites->DrawBitmap(bitmap, rect);
        else
            DrawMarkerBitmap(dc, bitmap, rect, page.printing || page.pdf, page.memory, page.graphics);
    } else {
        // No marker images (or none for this marker): a dot in the performer's colour still shows where it stands.
        const wxColour fill = plainColour ? settings->GetPrintPerformerColour() : colour;
        // The rectangle starts as the single point and grows by 17 each way, one unit more than
        // the dot's radius.
        if (page.leaders)
            page.leaders->FlushUnder(wxRect(point, point).Inflate(kPlainDotRadius + 1));
        // The old pen is put back after the dot, because the leader line takes its width and style
        // from it.
        const wxPen pen = dc.GetPen();
        dc.SetPen(wxPen(fill, 1));
        dc.SetBrush(wxBrush(fill));
        dc.DrawCircle(point, kPlainDotRadius);
        dc.SetPen(pen);
    }
    // The pen is made anew only when it changes: the next performer finds it set already.
    static const wxColour leaderColour("DARK GREY");
    if (dc.GetPen().GetColour() != leaderColour) {
        wxPen leader = dc.GetPen();
        leader.SetColour(leaderColour);
        dc.SetPen(leader);
    }
    DrawLabel(dc, set, subset, point.x, point.y, page);
}

// Centres the tag at (x - offset.x, y + offset.y). With the point at (200, 200), offset (40, -30)
// and a text 20 by 10, the text starts at (150, 165), so its middle is (160, 170).
void Performer::DrawLabel(wxDC& dc, int set, int subset, int x, int y, const PerformerPage& page)
{
    qvt::PageSprites* sprites = page.sprites;
    const wxString text = wxString::FromUTF8(tag);
    const VECTOR2 offset = GetShownLabelOffset(set, subset);
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!text.empty()) {
        const wxSize extent = sprites ? sprites->GetTextExtent(dc, text) : dc.GetTextExtent(text);
        const wxPoint at(static_cast<int>(x - (extent.x / 2 + offset.x)),
                         static_cast<int>(y + (offset.y - extent.y / 2)));
        const bool lower = page.pdf && qvt::PdfDocument::kTextOnBaseline;
        if (page.leaders)
            page.leaders->FlushUnder(wxRect(at, extent));
        // Vector sprites draw the text themselves unless it must sit on the baseline for PDF; that
        // case and pages without sprites go to DrawTextAt.
        if (sprites && !sprites->IsVector())
            sprites->DrawText(dc, text, at);
        else if (sprites && !lower)
            sprites->DrawVectorText(dc, text, at);
        else
            qvt::misc::DrawTextAt(dc, text, at, lower);
    }
    // The leader covers 85 percent of the way to the tag's centre, and it is drawn for an empty
    // tag too.
    const int endX = static_cast<int>(x - 0.85f * offset.x);
    const int endY = static_cast<int>(y + 0.85f * offset.y);
    if (page.leaders)
        page.leaders->Add(x, y, endX, endY);
    else
        dc.DrawLine(x, y, endX, endY);
}

// Needs a prop and otherwise draws nothing, not even the label. The angle comes from the current
// state, so that state must already stand at the wanted set and count.
void Performer::DrawProp(wxDC& dc, int set, int subset, const PerformerPage& page, bool selected)
{
    if (!prop)
        return;
    const wxPoint point = PagePoint(position.GetPosition(), page.canvasOrigin);
    const float angle = currentState.Get().GetAngleUpperBody()->GetAngle();
    prop->Draw2D(dc, page.printing, selected, angle, point);
    DrawLabel(dc, set, subset, point.x, point.y, page);
}
