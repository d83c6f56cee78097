/*
 * Paints the strip back to front from the panel's axis, model and event data, and passes mouse and
 * wheel actions on to the panel's input model. Draw reads everything afresh at each paint, so a
 * handler changes the data first and then calls Refresh. Only the background and the music strip
 * are cached, and they are rebuilt when the size they were made for no longer fits. Mouse capture
 * is shared by the button, focus and menu handlers, which is why releasing it goes through one
 * guarded method. The label popup is made on first use and hidden again by a one-shot timer or by
 * loss of focus.
 */
#include "timeline/Timeline.h"

#include "field/BitmapSingleton.h"
#include "foundation/ImageFile.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/FontHeight.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "timing/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"
#include "timeline/TimelineInput.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The constructor binds OnMenu to the id range from the first to the last of these, so a new item
// needs an id between 1071 and 1075 or a wider range there.
constexpr int kMenuSelectPerformers = 1071;
constexpr int kMenuOpenTool = 1074;
constexpr int kMenuDeleteEvents = 1075;
constexpr int kLabelMs = 500;

const wxColour kMediumGrey(100, 100, 100);
const wxColour kGrey(128, 128, 128);

// The font is a function-local static, so it is made at the first paint, when wxWidgets is already
// running, and not during static initialisation.
const wxFont& StripFont()
{
    static const wxFont font =
        qvt::platform::WithPixelHeight(wxFont(wxFontInfo().Family(wxFONTFAMILY_SWISS).Bold()), 10);
    return font;
}

} // namespace

Timeline::Timeline(PanelTimeline* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(400, kClosedHeight),
              wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL | wxWANTS_CHARS, "PanelTimeline"),
      m_panel(parent),
      m_lightRow(qvt::ReadResourceBitmap("bitmaps/Timeline/LightRow.gif")),
      m_darkRow(qvt::ReadResourceBitmap("bitmaps/Timeline/DarkRow.gif")),
      m_timeRow(qvt::ReadResourceBitmap("bitmaps/Timeline/TimeRow.gif")),
      m_musicFade(qvt::ReadResourceBitmap("bitmaps/Timeline/MediaFade.gif")),
      m_labelTimer(this, 0)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. It also stops the system from erasing
    // the window before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(400, kClosedHeight));
    Bind(wxEVT_PAINT, &Timeline::OnPaint, this);
    Bind(wxEVT_SIZE, &Timeline::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &Timeline::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &Timeline::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &Timeline::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &Timeline::OnOtherDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &Timeline::OnOtherDown, this);
    Bind(wxEVT_RIGHT_UP, &Timeline::OnOtherUp, this);
    Bind(wxEVT_MIDDLE_UP, &Timeline::OnOtherUp, this);
    Bind(wxEVT_MOTION, &Timeline::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &Timeline::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &Timeline::OnKeyDown, this);
    Bind(wxEVT_KILL_FOCUS, &Timeline::OnKillFocus, this);
    // wxWidgets expects a window that captures the mouse to handle this event. The capture is
    // already gone here, so only the panning state is reset.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_panning = false; });
    Bind(wxEVT_MENU, &Timeline::OnMenu, this, kMenuSelectPerformers, kMenuDeleteEvents);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_labelPopup)
            m_labelPopup->Hide();
    });
}

Timeline::~Timeline()
{
    // The timer stops first, because its handler touches the popup. The capture goes back before
    // the window dies, since wxWidgets asserts on a window destroyed while it holds the mouse.
    m_labelTimer.Stop();
    ReleaseCapture();
    if (m_labelPopup)
        m_labelPopup->Destroy();
}

// Gives the mouse back only if the strip holds it. wxWindow::ReleaseMouse asserts without a
// capture, and several handlers can run after the capture has already ended, so they all come
// through here.
void Timeline::ReleaseCapture()
{
    if (HasCapture())
        wxWindow::ReleaseMouse();
}

// ---- Images ---------------------------------------------------------------------------------------------------

wxBitmap Timeline::MakeBackground(const wxSize& size, const wxBitmap& timeRow, const wxBitmap& darkRow,
                                  const wxBitmap& lightRow)
{
    // A bitmap needs at least one pixel each way, while a pane that is not laid out yet can report
    // a size of 0.
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    // One column drawn, then repeated across as it is.
    wxBitmap column(1, h);
    {
        // The bitmap is one pixel wide, so drawing a row image at x 0 keeps just its first column.
        // The inner block ends the device context, which frees the bitmap before it is converted
        // to an image.
        wxMemoryDC dc(column);
        dc.SetBackground(*wxLIGHT_GREY_BRUSH);
        dc.Clear();
        if (timeRow.IsOk())
            dc.DrawBitmap(timeRow, 0, 0);
        // Rows are 18 pixels high and come in pairs of 36: dark at 18, light at 36, dark at 54,
        // and so on. A row image that did not load leaves the light grey showing.
        for (int y = 18; y < h; y += 36) {
            if (darkRow.IsOk())
                dc.DrawBitmap(darkRow, 0, y);
            if (lightRow.IsOk())
                dc.DrawBitmap(lightRow, 0, y + 18);
        }
    }
    // The height stays the same and nearest-neighbour scaling mixes no colours, so each column of
    // the result is an exact copy of the one drawn.
    wxBitmap background(column.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_NEAREST));
    wxMemoryDC dc(background);
    const auto line = [&](int y, const wxColour& colour) {
        dc.SetPen(wxPen(colour));
        dc.DrawLine(0, y, w, y);
    };
    // Each row closes with two grey lines on its last two pixels: 16 and 17 for the time row, then
    // 34 and 35 for the first dark row and 52 and 53 for the first light one.
    line(16, kMediumGrey);
    line(17, kGrey);
    for (int y = 18; y < h; y += 36) {
        line(y + 16, kMediumGrey);
        line(y + 17, kGrey);
        line(y + 34, kMediumGrey);
        line(y + 35, kGrey);
    }
    // The bitmap must be out of the device context before the caller draws it into another one.
    dc.SelectObject(wxNullBitmap);
    return background;
}

// Tiles the fade image every 2 pixels over the full strip width. DrawMusicBar cuts the visible
// part out by clipping, so zooming and panning need no new strip, only a change of width does.
void Timeline::BuildMusicStrip(int width)
{
    const int w = std::max(width, 1);
    m_musicStrip = wxBitmap(w, 8);
    wxMemoryDC music(m_musicStrip);
    for (int x = 0; x < w && m_musicFade.IsOk(); x += 2)
        music.DrawBitmap(m_musicFade, x, 0);
}

// ---- Painting -------------------------------------------------------------------------------------------------

void Timeline::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

// The order of the calls is the stacking order: the background must come first because it covers
// everything, and the playhead lies over flags and ticks. Events and the selection band are left
// out while the drill plays.
void Timeline::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const TimeAxis& axis = m_panel->GetAxis();
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(StripFont());
    dc.SetPen(*wxBLACK_PEN);
    // The cached size is compared with the same minimum of 1 that MakeBackground applies. Without
    // it a client size of 0 would never match and the image would be rebuilt at each paint.
    if (!m_background.IsOk() || m_background.GetSize() != wxSize(std::max(size.x, 1), std::max(size.y, 1)))
        m_background = MakeBackground(size, m_timeRow, m_darkRow, m_lightRow);
    dc.DrawBitmap(m_background, 0, 0);
    if (axis.IsUsingMusicTimes())
        DrawMusicBar(dc);
    DrawFlags(dc, size.y);
    if (!axis.IsTimelineUnlocked())
        DrawRangeMarkers(dc);
    DrawTimeRuler(dc, size.x, axis.GetZoom(), axis.GetScrollOffset());
    DrawCountTicks(dc, size.y);
    DrawPlayhead(dc);
    if (!m_panel->GetModel().IsPlaying()) {
        DrawEvents(dc);
        const TimelineEvents& events = m_panel->GetEvents();
        if (events.IsBandSelecting()) {
            wxPen band(wxTheColourDatabase->Find("ORANGE"), 2, wxPENSTYLE_SHORT_DASH);
            // Butt caps end each dash exactly at its length. Round caps would extend the dashes of
            // this 2 pixel pen into the gaps.
            band.SetCap(wxCAP_BUTT);
            dc.SetPen(band);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(events.GetBandRect());
        }
    }
}

// Shows where the music lies on the time axis. Without a media control the length counts as 0,
// both ends fall on the same pixel and nothing is drawn. With ends at 50 and 250 the clip is 200
// pixels wide and 8 high, from y 7.
void Timeline::DrawMusicBar(wxDC& dc)
{
    const TimeAxis& axis = m_panel->GetAxis();
    const int64_t length = DrillMediaCtrl::HasInstance() ? DrillMediaCtrl::GetInstance()->Length() : 0;
    const int x1 = axis.TimeMsToPixel(static_cast<int>(axis.GetMusicStart()));
    const int x2 = axis.TimeMsToPixel(static_cast<int>(axis.GetMusicStart() + length));
    if (x2 <= x1)
        return;
    const int width = std::max(GetClientSize().x, 1);
    if (!m_musicStrip.IsOk() || m_musicStrip.GetWidth() != width)
        BuildMusicStrip(width);
    wxDCClipper clip(dc, wxRect(x1, 7, x2 - x1, 8));
    dc.DrawBitmap(m_musicStrip, 0, 7);
}

// Walks the subset positions by index k and, in step with it, the set and subset numbers, starting
// at set 1, subset 0. Both walks must advance together, or flags would get the labels and counts
// of their neighbours.
void Timeline::DrawFlags(wxDC& dc, int height)
{
    const TimeAxis& axis = m_panel->GetAxis();
    const std::vector<int>& subsets = axis.GetSubsetPositions();
    int set = 1;
    int subset = 0;
    for (size_t k = 0; k < subsets.size(); ++k) {
        const int x = axis.GetFlagPosition(set, subset, static_cast<int>(k));
        // The count and the focus rows belong to the interval right of a flag, so they are drawn
        // only when that flag is itself visible.
        if (axis.IsXVisible(x)) {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(x, 16, x, height);
            DrawFlag(dc, set, subset, x, false, false);
            if (k + 1 < subsets.size()) {
                // The count is centred between the two flags: for 100 and 160 the middle is 130
                // and the text starts at 127, or at 128 when the zoom is below 0.2. The last flag
                // has no interval and so no count.
                const int m = (x + subsets[k + 1]) / 2;
                dc.DrawText(wxString::Format("%d", Sets().GetCountsForSubset(set, subset)),
                            m - (axis.GetZoom() < 0.2 ? 2 : 3), 24);
                DrawFocusRows(dc, set, subset, subsets[k], subsets[k + 1]);
            }
        }
        // Runs for flags outside the view too, since skipping it there would break the match
        // between k and the set numbers.
        int nextSet = set;
        int nextSubset = subset;
        Sets().GetNextSubset(set, subset, nextSet, nextSubset);
        set = nextSet;
        subset = nextSubset;
    }
}

// The colour is settled in steps: blue for a subset, green or red for a set with or without a
// rehearsal mark, then grey replaces it if asked, and highlighting inverts whatever is left. Blue
// (46, 46, 255) becomes (209, 209, 0), which is why a highlighted label is written in black.
void Timeline::DrawFlag(wxDC& dc, int set, int subset, int x, bool greyed, bool highlighted)
{
    wxColour colour(46, 46, 255);
    if (subset == 0)
        colour = Sets().HasRehearsalMark(set, 0) ? wxColour(0, 122, 0) : wxColour(179, 0, 0);
    if (greyed)
        colour = wxColour(97, 97, 97);
    if (highlighted)
        colour = wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue());
    const wxRect box = TimelineInput::GetFlagLabelRect(subset == 0, x);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(box);
    const wxString label = subset == 0 ? Sets().GetSetSubsetLabel(set, 0) : Sets().GetSubsetLabel(set, subset, false);
    // The text colour is put back afterwards because Draw sets it once for the whole strip, and
    // the counts drawn next rely on it.
    const wxColour previous = dc.GetTextForeground();
    dc.SetTextForeground(highlighted ? *wxBLACK : *wxWHITE);
    dc.DrawText(label, x + 2, box.GetBottom() - 11);
    dc.SetTextForeground(previous);
}

// Fills the two focus rows, at y 38 and 56, between a flag at x0 and the next at x1. For 100 and
// 160 the text is clipped to 42 pixels from 104, so it ends just before the selector image at 146.
void Timeline::DrawFocusRows(wxDC& dc, int set, int subset, int x0, int x1)
{
    Subset* owner = Sets().GetSubset(set, subset);
    if (!owner)
        return;
    const PerformerFocus& focus = owner->GetPerformerFocus();
    const wxBitmap& selector = BitmapSingleton::GetInstance()->Get(SkinGroup::FlowSelector, 0);
    for (int row = 0; row < 2; ++row) {
        const int y = 38 + 18 * row;
        // With more than 20 pixels the clip is at least 3 wide. Narrower intervals would bring it
        // to nothing or below, so they get the selector image alone.
        if (x1 - x0 > 20) {
            wxDCClipper clip(dc, wxRect(x0 + 4, y, x1 - x0 - 18, 14));
            dc.DrawText(PerformerFocus::Shown(row == 0 ? focus.focus1 : focus.focus2), x0 + 4, y);
        }
        if (selector.IsOk())
            dc.DrawBitmap(selector, x1 - 14, y, true);
    }
}

// The tool markers are drawn after the playback markers and so cover them where both meet. The
// range end serves both as the image index and as the choice of marker.
void Timeline::DrawRangeMarkers(wxDC& dc)
{
    const std::vector<int>& counts = m_panel->GetAxis().GetCountPositions();
    const PlaybackRanges& ranges = m_panel->GetModel().GetRanges();
    BitmapSingleton* bitmaps = BitmapSingleton::GetInstance();
    for (TimeRange::End end : {TimeRange::kStart, TimeRange::kEnd}) {
        const wxBitmap& playback = bitmaps->Get(SkinGroup::PlaybackRange, end);
        if (playback.IsOk())
            dc.DrawBitmap(playback, ranges.GetPlaybackMarker(end, counts).GetTopLeft(), true);
    }
    for (TimeRange::End end : {TimeRange::kStart, TimeRange::kEnd}) {
        const wxBitmap& tool = bitmaps->Get(SkinGroup::MultiRange, end);
        if (tool.IsOk())
            dc.DrawBitmap(tool, ranges.GetToolMarker(end, counts).GetTopLeft(), true);
    }
}

// Inverts the axis to find the first and last second in view, then steps through whole seconds. At
// zoom 0.5, offset 25 and width 400 a second takes 20 pixels and the ruler runs from 0 to 18. A
// zoom of 0 is turned away because it would divide by zero.
void Timeline::DrawTimeRuler(wxDC& dc, int width, double zoom, int offset)
{
    if (zoom <= 0.0)
        return;
    const auto seconds = [&](int x) { return static_cast<int>((x - offset) / zoom * 25.0) / 1000; };
    // Starts 10 pixels left of the edge, so a label whose tick has just left the strip still shows
    // its remainder. Times before 0 are cut off.
    const int first = std::max(seconds(-10), 0);
    const int last = seconds(width);
    const float perSecond = static_cast<float>(40.0 * zoom);
    // The labels spread out as seconds get narrower. At zoom 0.5 they stand 100 pixels apart, and
    // at 0.03, with 1.2 pixels a second, a step of 30 keeps them 36 apart. The bounds are
    // exclusive, so exactly 0.1 already gives 10.
    const int step = zoom > 0.1 ? 5 : zoom > 0.05 ? 10 : zoom > 0.025 ? 30 : zoom > 0.01 ? 60 : 300;
    dc.SetPen(*wxBLACK_PEN);
    for (int i = first; i <= last; ++i) {
        const int x = static_cast<int>(static_cast<float>(i) * perSecond + offset);
        if (i % step == 0) {
            dc.DrawLine(x, 0, x, 8);
            const int minutes = i / 60;
            const int rest = i % 60;
            // Each step is a multiple of 5, so 0 and 5 are the only one-digit seconds that get
            // here and need the leading zero: 65 gives "1:05" and 30 gives ":30".
            dc.DrawText((minutes > 0 ? wxString::Format("%d", minutes) : wxString()) +
                            wxString::Format(":%s%d", rest <= 5 ? "0" : "", rest),
                        x + 2, 1);
        } else if (zoom > 0.15) {
            // The short ticks between labels appear only above zoom 0.15, where they are more than
            // 6 pixels apart.
            dc.DrawLine(x, 0, x, 5);
        }
    }
}

// Draws one tick per count in the flag band and then one every 18 pixels from y 87 down, matching
// the row height. Below zoom 0.2 the ticks are dropped altogether.
void Timeline::DrawCountTicks(wxDC& dc, int height)
{
    if (m_panel->GetAxis().GetZoom() < 0.2)
        return;
    dc.SetPen(*wxBLACK_PEN);
    for (int x : m_panel->GetAxis().GetCountPositions()) {
        dc.DrawLine(x, 27, x, 32);
        for (int y = 87; y <= height; y += 18)
            dc.DrawLine(x, y, x, y - 5);
    }
}

void Timeline::DrawPlayhead(wxDC& dc)
{
    // The triangle hangs on the left edge of the playhead rectangle, so its tip, at y 25, points 5
    // pixels to the right of that x.
    const int px = m_panel->GetAxis().GetPlayheadRect().x;
    const wxPoint corners[] = {{px, 33}, {px + 5, 25}, {px + 10, 33}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, corners);
}

// Positions are recalculated before any rectangle is read, as the axis may have moved since the
// last paint. Tallies come first, then selected and band-selected events in blue over them, then
// the dragged copies.
void Timeline::DrawEvents(wxDC& dc)
{
    TimelineEvents& events = m_panel->GetEvents();
    events.CalculatePerformanceEventPositions();
    PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    const int selected = selection ? selection->GetNumberOfMembers() : 0;
    dc.SetPen(*wxBLACK_PEN);
    // The shape is a bar 7 pixels high with a 3 pixel wide foot reaching down to 10 at its left
    // end. Only the position and width of the rectangle are used, not its height.
    const auto polygon = [&dc](const wxRect& r) {
        const wxPoint corners[] = {{0, 10}, {0, 0}, {r.width, 0}, {r.width, 7}, {3, 7}};
        dc.DrawPolygon(5, corners, r.x, r.y, wxODDEVEN_RULE);
    };
    for (const auto& tally : events.GetTallies())
        for (const auto& rect : tally->rects) {
            // A tally's group may hold nobody for this event type; such a rectangle is not drawn.
            const int shared = tally->groups.GetNumberInGroup(rect->eventTypeName.ToStdString());
            if (shared <= 0)
                continue;
            dc.SetBrush(wxBrush(TimelineEvents::FillFor(shared, selected)));
            polygon(rect->rect);
        }
    dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
    for (const PerformanceEventRect* rect : events.GetSelectedEvents())
        polygon(rect->rect);
    for (const PerformanceEventRect* rect : events.GetBandSelection())
        polygon(rect->rect);
    // Combining with AND lets what lies under a dragged copy show through. The copy mode must be
    // restored, because the selection band is drawn next with the same device context.
    dc.SetLogicalFunction(wxAND);
    for (const auto& copy : events.GetDraggedEvents())
        polygon(copy->rect);
    dc.SetLogicalFunction(wxCOPY);
}

// ---- The set/count label --------------------------------------------------------------------------------------

void Timeline::ShowSetCountLabel()
{
    // The popup and its text are built once and then reused. They stay null until the first call,
    // so other users of the popup test for that.
    if (!m_labelPopup) {
        m_labelPopup = new wxPopupWindow(this, wxBORDER_NONE);
        m_labelText = new wxStaticText(m_labelPopup, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       "staticText");
        m_labelText->SetFont(qvt::platform::WithPixelHeight(wxFont(wxFontInfo()), 16));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_labelText, 1, wxEXPAND | wxALL, 5);
        m_labelPopup->SetSizer(sizer);
    }
    const wxSize old = m_labelPopup->GetSize();
    m_labelText->SetLabel(wxString::Format("Set: %d, Count: %d", Sets().GetCurrentSet(), Sets().GetCurrentCount()));
    const wxPoint screen = ClientToScreen(wxPoint(0, 0));
    m_labelPopup->Position(wxPoint(screen.x + m_panel->GetAxis().GetPlayheadRect().x - old.x / 2, screen.y - old.y),
                           wxSize(0, 0));
    m_labelPopup->GetSizer()->Fit(m_labelPopup);
    m_labelPopup->Show();
    // Starting a running timer begins its time anew, so a quick series of calls keeps the label up
    // until 500 ms after the last one.
    m_labelTimer.StartOnce(kLabelMs);
}

bool Timeline::IsLabelShown() const
{
    return m_labelPopup && m_labelPopup->IsShown();
}

// ---- Input ----------------------------------------------------------------------------------------------------

void Timeline::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void Timeline::OnLeftDown(wxMouseEvent& event)
{
    // Editing is locked during playback, so the press neither takes the focus nor the mouse.
    if (m_panel->GetModel().IsPlaying())
        return;
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_panel->GetInput().LeftDown(event.GetPosition(), event.ControlDown());
    // The input model may have caused a loss of focus, and OnKillFocus then gives the capture
    // back. In that case nothing is left to release here.
    if (!HasCapture())
        return;
    // A press between the top band and the event rows does not keep the mouse, so movement outside
    // the strip is not followed from there. The lower bound belongs to this zone, the upper one
    // does not.
    if (event.GetPosition().y >= TimelineInput::kTopBandBottom &&
        event.GetPosition().y < TimelineInput::kEventRowsTop)
        ReleaseCapture();
    Refresh(false);
}

void Timeline::OnLeftUp(wxMouseEvent&)
{
    if (m_panel->GetModel().IsPlaying())
        return;
    // The mouse is given back before the input model finishes the action, so nothing that it
    // starts runs under the strip's capture.
    ReleaseCapture();
    m_panel->GetInput().LeftUp();
    Refresh(false);
}

void Timeline::OnLeftDoubleClick(wxMouseEvent& event)
{
    m_panel->GetInput().LeftDoubleClick(event.GetPosition());
    Refresh(false);
}

void Timeline::OnOtherDown(wxMouseEvent& event)
{
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    // Only the right button pans. The middle button shares this handler but leaves the flag off.
    m_panning = event.RightDown();
    m_panel->GetInput().OtherDown(event.GetPosition());
    if (!event.RightDown())
        return;
    TimelineEvents& events = m_panel->GetEvents();
    PerformanceEventRect* rect = events.FindEventRectAt(event.GetPosition());
    // The menu opens only over an event that is already selected; elsewhere the right press
    // remains the start of a pan.
    if (rect && rect->selected) {
        wxMenu menu;
        menu.Append(kMenuSelectPerformers, _("Select Performers\tCtrl-z"),
                    _("Select the Performers Affected by this event"));
        menu.Append(kMenuOpenTool, _("Open Tool\tCtrl-y"), _("Open this Tool at this Count"));
        menu.Append(kMenuDeleteEvents, _("Delete Events\tCtrl-d"), _("Delete selected events."));
        // The menu takes over the mouse, and the release of the right button may never reach the
        // strip. Capture and panning are therefore ended by hand, or the strip would go on panning
        // after the menu closes.
        ReleaseCapture();
        m_panning = false;
        PopupMenu(&menu);
    }
}

void Timeline::OnOtherUp(wxMouseEvent&)
{
    m_panning = false;
    ReleaseCapture();
}

void Timeline::OnMotion(wxMouseEvent& event)
{
    // A held right button counts as a pan only if its press started one here and neither the menu
    // nor a lost capture has ended it since.
    m_panel->GetInput().Motion(event.GetPosition(), event.LeftIsDown(), event.RightIsDown() && m_panning);
    Refresh(false);
    // Paints at once instead of waiting for the event queue to empty, so the drawing keeps up with
    // the mouse.
    Update();
}

void Timeline::Zoom(float steps, int anchorX)
{
    // Ctrl counts only without Shift. It is read from the keyboard and not from an event, because
    // ZoomAtCentre comes through here without one.
    m_panel->GetInput().Zoom(steps, anchorX, wxGetKeyState(WXK_CONTROL) && !wxGetKeyState(WXK_SHIFT));
    Refresh(false);
    Update();
}

void Timeline::OnWheel(wxMouseEvent& event)
{
    // Turns the rotation into steps: 120 with a delta of 120 is one step, and a finer wheel
    // reporting 60 gives half a step. A delta of 0 is ignored, as it would divide by zero.
    if (event.GetWheelDelta() != 0)
        Zoom(static_cast<float>(event.GetWheelRotation()) / event.GetWheelDelta(), event.GetX());
}

void Timeline::OnKeyDown(wxKeyEvent& event)
{
    // Delete and Backspace end here. Other keys are skipped, so that normal key handling still
    // gets them.
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK) {
        wxBusyCursor busy;
        m_panel->GetEvents().DeleteSelectedEvents();
        Refresh(false);
        return;
    }
    event.Skip();
}

void Timeline::OnKillFocus(wxFocusEvent& event)
{
    ReleaseCapture();
    if (m_labelPopup)
        m_labelPopup->Hide();
    // wxWidgets needs focus events to be passed on for its own focus handling.
    event.Skip();
}

void Timeline::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() == kMenuSelectPerformers) {
        PerformerListSingleton::GetInstance()->SelectHighlightedPerformers();
        qvt::GetProgramServices().RefreshDisplay();
    } else if (event.GetId() == kMenuDeleteEvents) {
        // Lasts until the end of this branch, so the busy cursor covers the whole deletion.
        wxBusyCursor busy;
        m_panel->GetEvents().DeleteSelectedEvents();
    }
    Refresh(false);
}
