#include "frame/PanePlaceholder.h"

#include "platform/FontHeight.h"
#include "platform/SkinPalette.h"

#include <wx/dcbuffer.h>

namespace palette = qvt::platform::palette;

PanePlaceholder::PanePlaceholder(wxWindow* parent, const wxString& name, const wxString& title, Look look)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, name), m_title(title), m_look(look)
{
    // wxAutoBufferedPaintDC requires this style, and it must be set before the first paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PanePlaceholder::OnPaint, this);
    // The gradient and the title's position depend on the whole size, so repainting only the newly
    // exposed strip would leave stale pixels.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

void PanePlaceholder::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (m_look == Look::View)
        dc.GradientFillLinear(wxRect(size), wxColour(0x2B, 0x30, 0x38), palette::Sunken(), wxSOUTH);
    else
        dc.GradientFillLinear(wxRect(size), wxColour(0x2A, 0x2F, 0x37), palette::Panel(), wxSOUTH);
    dc.SetPen(wxPen(palette::Border()));
    // A Bar gets a line at the bottom, a Strip one at the bottom and one at the top, a View none.
    if (m_look != Look::View)
        dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    if (m_look == Look::Strip)
        dc.DrawLine(0, 0, size.x, 0);
    if (m_title.empty())
        return;
    dc.SetFont(qvt::platform::WithPixelHeight(GetFont(), m_look == Look::View ? 15 : 11));
    dc.SetTextForeground(palette::Muted());
    const wxSize text = dc.GetTextExtent(m_title);
    // A View centres its title: 300 pixels wide with a 100 pixel text starts it at x = 100. The
    // others start at x = 12, centred only vertically.
    if (m_look == Look::View)
        dc.DrawText(m_title, (size.x - text.x) / 2, (size.y - text.y) / 2);
    else
        dc.DrawText(m_title, 12, (size.y - text.y) / 2);
}
