/*
 * Draws a label's text over its parent's background and keeps the control as large as its lines
 * need. GetLines turns the label into lines, and both DoGetBestSize and OnPaint take them from
 * there, so what is measured is what is drawn. SetLabel and SetWrapWidth compare the best size
 * before and after their change and call Resized when it differs; that resizes the label itself or
 * has the parent lay out again. Mouse events are copied and queued to the parent.
 */
#include "tools/myStaticText.h"

#include "platform/FontHeight.h"
#include "platform/SkinPalette.h"
#include "platform/SkinWindow.h"
#include "tools/ToolPanel.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <algorithm>

myStaticText::myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxControl(parent, id, pos, size, style | wxTRANSPARENT_WINDOW | wxBORDER_NONE, wxDefaultValidator, name)
{
    // OnPaint covers the whole client area itself, so the toolkit must not erase the background
    // first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    InheritAttributes();
    SetFont(ToolPanel::IsToolPanelPart(parent) ? ToolPanel::TextFont()
                                               : qvt::platform::WithPixelHeight(GetFont(), 10));
    // Light text on the dark panels of the program.
    SetForegroundColour(qvt::platform::palette::Text());
    wxControl::SetLabel(label);
    // This has to follow the font and the label, since the best size is measured from both.
    if (size == wxDefaultSize)
        SetInitialSize(size);
    Bind(wxEVT_PAINT, &myStaticText::OnPaint, this);
    // The types are looped over as plain values, so the tag tells Bind which event class the
    // handler takes.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK,
                             wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP,
                             wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,
                             wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &myStaticText::OnMouseEvent, this);
}

wxVisualAttributes myStaticText::GetDefaultAttributes() const
{
    static const wxVisualAttributes attributes = wxControl::GetDefaultAttributes();
    return attributes;
}

wxArrayString myStaticText::SplitLines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    for (wxUniChar c : text) {
        if (c == '\n') {
            lines.Add(line.empty() ? wxString(" ") : line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Only a remainder counts here: "a\n\nb" gives "a", " " and "b", "a\n" gives just "a", and an
    // empty label gives no line.
    if (!line.empty())
        lines.Add(line);
    return lines;
}

int myStaticText::LineX(long style, int clientWidth, int lineWidth)
{
    // Either centring flag centres the line horizontally, and centring wins over right alignment.
    // In a width of 100, a line of 40 starts at 30 centred or 60 right-aligned; a centred line of
    // 120 starts at -10 and loses both ends to the clipping.
    if (style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL))
        return (clientWidth - lineWidth) / 2;
    if (style & wxALIGN_RIGHT)
        return clientWidth - lineWidth;
    return 0;
}

void myStaticText::SetLabel(const wxString& label)
{
    if (label == GetLabel())
        return;
    const wxSize before = GetBestSize();
    Freeze();
    wxControl::SetLabel(label);
    // The toolkit caches the best size; without this the comparison below would see the old one
    // and never call Resized.
    InvalidateBestSize();
    Thaw();
    if (GetBestSize() != before)
        Resized();
    Refresh(false);
    if (GetParent())
        GetParent()->Refresh(false);
}

bool myStaticText::SetWrapWidth(int width)
{
    // Stopping here also keeps a layout that sets the same width again from asking for another
    // layout.
    if (width == m_wrapWidth)
        return false;
    const wxSize before = GetBestSize();
    m_wrapWidth = width;
    InvalidateBestSize();
    if (GetBestSize() != before)
        Resized();
    Refresh(false);
    return true;
}

// The size the text needs now differs from the one it had: a label in a sizer has its panel lay the content out
// again (a tool panel keeps its scrolled place; any other window lays out its sizer), a free one takes the size.
void myStaticText::Resized()
{
    // Such a label keeps its size whatever its text; OnPaint clips what does not fit.
    if (HasFlag(wxST_NO_AUTORESIZE))
        return;
    if (!GetContainingSizer()) {
        SetSize(GetBestSize());
        return;
    }
    if (ToolPanel* panel = ToolPanel::PanelOf(GetParent()))
        panel->RefitContent();
    else if (GetParent())
        GetParent()->Layout();
}

wxArrayString myStaticText::WrapLine(const qvt::misc::TextMeasure& measure, const wxString& line, int width)
{
    wxArrayString lines;
    // The wrapped text comes back as one string with line feeds. wxTOKEN_STRTOK skips empty
    // pieces, so breaks in a row add no blank line.
    for (const wxString& piece :
         wxStringTokenize(qvt::misc::WrapTextToWidth(measure, line, width).text, "\n", wxTOKEN_STRTOK))
        lines.Add(wxString(piece).Trim(true));
    return lines;
}

wxArrayString myStaticText::GetLines() const
{
    const wxArrayString lines = SplitLines(GetLabel());
    if (m_wrapWidth <= 0)
        return lines;
    wxClientDC dc(const_cast<myStaticText*>(this));
    dc.SetFont(GetFont());
    const auto measure = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    wxArrayString wrapped;
    for (const wxString& line : lines) {
        // A line that fits bypasses WrapLine, whose trimming could turn the single space of an
        // empty line into an empty string.
        if (measure(line) <= m_wrapWidth)
            wrapped.Add(line);
        else
            WX_APPEND_ARRAY(wrapped, WrapLine(measure, line, m_wrapWidth));
    }
    return wrapped;
}

wxSize myStaticText::DoGetBestSize() const
{
    wxClientDC dc(const_cast<myStaticText*>(this));
    dc.SetFont(GetFont());
    wxSize best(0, 0);
    for (const wxString& line : GetLines()) {
        const wxSize extent = dc.GetTextExtent(line);
        // The widest line sets the width and the heights add up: lines of 40 and 60 by 12 pixels
        // need 60 by 24.
        best.x = std::max(best.x, extent.x);
        best.y += extent.y;
    }
    // An empty label has no lines but still keeps the height of one.
    if (best.y == 0)
        best.y = dc.GetCharHeight();
    return best;
}

void myStaticText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    qvt::platform::PaintParentBackground(this, dc);
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(192, 192, 192));
    const wxSize client = GetClientSize();
    dc.SetClippingRegion(wxPoint(0, 0), client);
    int y = 0;
    for (const wxString& line : GetLines()) {
        const wxSize extent = dc.GetTextExtent(line);
        dc.DrawText(line, LineX(GetWindowStyleFlag(), client.x, extent.x), y);
        y += extent.y;
    }
}

void myStaticText::OnMouseEvent(wxMouseEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        // QueueEvent takes ownership of the clone and delivers it later, so it is not deleted
        // here. With the label at y 200, a press at y 5 reaches the parent as 205.
        auto* copy = static_cast<wxMouseEvent*>(event.Clone());
        copy->SetY(copy->GetY() + GetPosition().y);
        copy->SetEventObject(parent);
        copy->SetId(parent->GetId());
        parent->GetEventHandler()->QueueEvent(copy);
    }
    // The wheel goes to the parent as the copy alone: let go on, the toolkit would hand it to the parent once more
    // and a notch would scroll a panel twice as far over a text as over its ground.
    if (event.GetEventType() != wxEVT_MOUSEWHEEL)
        event.Skip();
}
